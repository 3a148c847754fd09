#pragma once

namespace forms {

// Makes the termination requests a desktop session sends when the user logs off or the
// system shuts down (SIGTERM, SIGHUP) and an interrupt (SIGINT) end the message loop at once,
// like closing the main window: nothing is asked and the program exits with code 0.
void QuitOnTerminationSignals();

} // namespace forms
