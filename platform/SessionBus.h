#pragma once

#include <QByteArray>
#include <chrono>
#include <thread>

namespace platform {

// How long the program waits for the session bus to answer before it starts without it.
inline constexpr std::chrono::milliseconds kSessionBusBound{1000};

// Whether the session bus at a D-Bus address answers a client within the bound: it accepts the
// connection, authenticates it and replies to its first call (Hello). Only a bus that takes the
// connection and then says nothing in time counts as not answering; an address that cannot be
// reached at all (nothing listening, no such socket) fails at once for every client too, and
// one of a kind the program does not try itself (tcp, autolaunch, ...) is taken as answering.
bool SessionBusAnswers(const QByteArray& address, std::chrono::milliseconds bound);

// Whether the session bus the toolkit would use (DBUS_SESSION_BUS_ADDRESS, or the user's bus in
// XDG_RUNTIME_DIR) answers within kSessionBusBound, asked on a thread of its own from the
// moment the check is made, so that the toolkit starts meanwhile. The toolkit connects to the
// bus for accessibility (AT-SPI) without a bound of its own while the window is being built,
// so a wedged bus would keep the window from opening: before that, Finish waits for the answer
// and, when the bus did not answer, leaves it aside (the program then starts without it,
// saying so in one line on standard error; accessibility tools cannot reach the window).
class SessionBusCheck {
public:
    SessionBusCheck();  // reads the address and starts asking
    ~SessionBusCheck(); // waits for the answer, if Finish did not
    SessionBusCheck(const SessionBusCheck&) = delete;
    SessionBusCheck& operator=(const SessionBusCheck&) = delete;

    void Finish();

private:
    QByteArray address_;
    bool answers_ = true;
    std::thread asking_;
};

} // namespace platform
