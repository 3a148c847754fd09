#pragma once

#include <QByteArray>
#include <chrono>
#include <memory>

namespace platform {

// How long the program waits for the session bus to answer before it starts without it.
inline constexpr std::chrono::milliseconds kSessionBusBound{1000};

// What the D-Bus library found at a session bus address.
enum class SessionBusVerdict {
    kAnswers,     // it connected, authenticated and had its Hello answered
    kUnreachable, // no connection could be made at all: every client fails at once there too
    kSetAside,    // a connection was made, and then no bus answered it in time, or at all
};

// Asks the session bus at a D-Bus address (any the D-Bus library accepts: a list, unix:, tcp:,
// unixexec:, ...) through the D-Bus library itself, on a private connection and a thread of its
// own, with one deadline for connecting, authenticating and the Hello call together. Making it
// starts the question; Verdict waits for its answer until the deadline and, when there is none
// by then, gives kSetAside: the thread is abandoned, never waited for, and holds nothing but its
// own connection (it ends when the D-Bus library gives the call up, or with the process).
class SessionBusQuestion {
public:
    SessionBusQuestion(const QByteArray& address, std::chrono::steady_clock::time_point deadline);
    SessionBusVerdict Verdict();

private:
    struct Answer;
    std::shared_ptr<Answer> answer_;
    std::chrono::steady_clock::time_point deadline_;
};

// Whether the session bus the toolkit would use (DBUS_SESSION_BUS_ADDRESS, or the user's bus in
// XDG_RUNTIME_DIR) answers within kSessionBusBound from the moment the check is made. The
// toolkit, its desktop themes (GNOME, KDE, GTK) and the accessibility bridge connect to the bus
// while the application object is made, each with waits of their own: Finish, called before
// the application object is made, waits for the verdict and, when the bus was set aside, points
// DBUS_SESSION_BUS_ADDRESS at an address where every client fails at once (the program then
// starts without it, saying so in one line on standard error; accessibility tools cannot reach
// the window).
class SessionBusCheck {
public:
    SessionBusCheck(); // reads the address and starts asking
    SessionBusCheck(const SessionBusCheck&) = delete;
    SessionBusCheck& operator=(const SessionBusCheck&) = delete;

    void Finish();

private:
    QByteArray address_;
    std::chrono::steady_clock::time_point deadline_;
    std::unique_ptr<SessionBusQuestion> question_;
};

// The address the session bus is set aside with: one that no client can connect to, and for
// which no client starts a bus of its own.
inline constexpr char kNoSessionBus[] = "unix:path=/dev/null";

} // namespace platform
