#pragma once

#include <QByteArray>
#include <chrono>

namespace forms {

// How long the program waits for the session bus to answer before it starts without it.
inline constexpr std::chrono::milliseconds kSessionBusBound{1000};

// Whether the session bus at a D-Bus address answers a client within the bound: it accepts the
// connection, authenticates it and replies to its first call (Hello). Only a bus that takes the
// connection and then says nothing in time counts as not answering; an address that cannot be
// reached at all (nothing listening, no such socket) fails at once for every client too, and
// one of a kind the program does not try itself (tcp, autolaunch, ...) is taken as answering.
bool SessionBusAnswers(const QByteArray& address, std::chrono::milliseconds bound);

// Before the toolkit starts: when the session bus the toolkit would use (DBUS_SESSION_BUS_ADDRESS,
// or the user's bus in XDG_RUNTIME_DIR) does not answer within kSessionBusBound, the program
// starts without it, saying so in one line on standard error. The toolkit connects to the bus
// for accessibility (AT-SPI) without a bound of its own, while the window is being built, so a
// wedged bus would keep the window from opening; without the bus, accessibility tools cannot
// reach the window.
void StartWithoutASilentSessionBus();

} // namespace forms
