#pragma once

#include <QByteArray>
#include <chrono>
#include <memory>

namespace platform {

// How long the program waits for each step of the session bus's answer (the connection taken,
// authenticated, the first call answered) before it starts without it.
inline constexpr std::chrono::milliseconds kSessionBusBound{1000};

// What the D-Bus library found at a session bus address.
enum class SessionBusVerdict {
    kAnswers,     // it connected, authenticated and had its Hello answered
    kUnreachable, // no connection could be made at all: every client fails at once there too
    kSetAside,    // a connection was made, and then no bus answered it in time, or at all
    kClosed,      // a connection was made, and it ended without an answer (closed, refused)
};

// Asks the session bus at a D-Bus address (any the D-Bus library accepts: a list, unix:, tcp:,
// unixexec:, ...) through the D-Bus library itself, on a private connection and a thread of its
// own. The bus has `bound` for each step it owes an answer in: taking the connection and
// authenticating it (from the moment the question is made), then answering the Hello call. A
// bus that takes a step in time gets the bound again for the next, so a live bus on a busy
// machine is kept, while a silent one never takes its next step. Making it starts the question;
// Verdict waits for the answer until a step's bound has passed and, when there is none by then,
// gives kSetAside: the thread is abandoned, never waited for, holds nothing but its own
// connection, and ends when that step's bound has passed.
class SessionBusQuestion {
public:
    SessionBusQuestion(const QByteArray& address, std::chrono::milliseconds bound);
    SessionBusVerdict Verdict();

    struct Answer; // what the asking thread and the program share

private:
    std::shared_ptr<Answer> answer_;
};

// Whether the session bus the toolkit would use (DBUS_SESSION_BUS_ADDRESS, or the user's bus in
// XDG_RUNTIME_DIR) answers, each step within kSessionBusBound, from the moment the check is made.
// The toolkit, its desktop themes (GNOME, KDE, GTK) and the accessibility bridge connect to the bus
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
    std::unique_ptr<SessionBusQuestion> question_;
};

// The accessibility bus the toolkit's accessibility bridge (and the GTK theme's) would use: the
// one AT_SPI_BUS_ADDRESS names, else `onTheDisplay` (the root window's AT_SPI_BUS, read under
// the GTK theme). Asked like the session bus, with the same bounds, and set aside the same way
// (AT_SPI_BUS_ADDRESS pointed at kNoSessionBus, with one line on standard error). Called before
// the application object is made, after SessionBusCheck::Finish.
void CheckAccessibilityBus(const QByteArray& onTheDisplay);

// The address the session bus is set aside with: one that no client can connect to, and for
// which no client starts a bus of its own.
inline constexpr char kNoSessionBus[] = "unix:path=/dev/null";

} // namespace platform
