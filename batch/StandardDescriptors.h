#pragma once

namespace batch {

// Opens each of the standard descriptors (0, 1, 2) that is closed on /dev/null, so that the
// next file the process opens cannot take one of those numbers and receive what is meant for
// standard output or error (a launcher may start a program with them closed). To be called
// first thing in main, before anything opens a file; it uses no other part of the program.
// Returns false if a closed one could not be opened (no /dev/null, or no descriptor left): it
// then stays closed, and reading or writing it fails as on any closed descriptor.
bool OpenClosedStandardDescriptors();

} // namespace batch
