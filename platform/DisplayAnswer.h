#pragma once

#include <QByteArray>
#include <chrono>
#include <memory>

namespace platform {

// How long the display server has to answer a connection (the X server its set-up reply, the
// Wayland compositor a round trip) before the program gives up on it.
inline constexpr std::chrono::milliseconds kDisplayAnswerBound{5000};

// What the X server named by an X display name said to a connection.
enum class X11Verdict {
    kAnswers,      // it took the connection and sent its set-up
    kUnreachable,  // no connection could be made, or it refused it: every client fails at once
    kSilent,       // it took the connection and did not answer within the bound
    kNoSuchScreen, // it answered, and has no screen of the number the name gives
};

struct X11Answer {
    X11Verdict verdict = X11Verdict::kSilent;
    // The first screen's root window property AT_SPI_BUS (the accessibility bus's address, as
    // its launcher names it on the display), when asked for and set.
    QByteArray accessibilityBus;
    // The screen the name gives (as xcb_parse_display reads it) and how many the server has.
    int screen = 0;
    int screens = 0;
};

// What the Wayland compositor named by a Wayland display name said to a connection.
enum class WaylandVerdict {
    kAnswers,     // it took the connection and answered a round trip (wl_display_sync)
    kUnreachable, // no connection could be made, or it broke it: every client fails at once
    kSilent,      // it took the connection and did not answer within the bound
};

// Both questions are asked on a thread of their own. Making one starts the question; Answer
// waits until `bound` from then has passed and gives the silent verdict when there is none by
// then: the thread is abandoned, holds nothing but its own connection and the shared answer (the
// Wayland one gives up by itself at the bound).
template <class Verdict> struct DisplayAnswerShared; // what the asking thread and the program share

// Asks the X server through the X protocol library (xcb_connect, which waits for the server's
// set-up reply); when asked, reads AT_SPI_BUS too.
class X11DisplayQuestion {
public:
    X11DisplayQuestion(const QByteArray& displayName, bool readAccessibilityBus,
                       std::chrono::milliseconds bound);
    X11Answer Answer();

private:
    std::shared_ptr<DisplayAnswerShared<X11Answer>> shared_;
};

// Asks the Wayland compositor through the Wayland client library (wl_display_connect as the
// toolkit does, with the name WAYLAND_DISPLAY gives, then one round trip). Not to be asked where
// the compositor handed the program its connection (WAYLAND_SOCKET): that one is the toolkit's.
class WaylandDisplayQuestion {
public:
    WaylandDisplayQuestion(const QByteArray& displayName, std::chrono::milliseconds bound);
    WaylandVerdict Answer();

private:
    std::shared_ptr<DisplayAnswerShared<WaylandVerdict>> shared_;
};

} // namespace platform
