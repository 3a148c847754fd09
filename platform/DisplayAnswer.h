#pragma once

#include <QByteArray>
#include <chrono>
#include <memory>

namespace platform {

// How long the X server has to answer a connection (its set-up reply) before the program gives
// up on it.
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

// Asks the X server through the X protocol library (xcb_connect, which waits for the server's
// set-up reply), on a thread of its own; when asked, reads AT_SPI_BUS too. Making it starts the
// question; Answer waits until `bound` from then has passed and gives kSilent when there is none
// by then: the thread is abandoned, holds nothing but its own connection and the shared answer.
class X11DisplayQuestion {
public:
    X11DisplayQuestion(const QByteArray& displayName, bool readAccessibilityBus,
                       std::chrono::milliseconds bound);
    X11Answer Answer();

    struct Shared; // what the asking thread and the program share

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace platform
