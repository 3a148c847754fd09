/*
 * Finds out whether an X server or a Wayland compositor answers, without letting a hung one block
 * the caller past a bound. Each question's constructor goes through StartQuestion, which fixes a
 * deadline and runs AskX11 or AskWayland on a detached thread. Answer then waits in AwaitAnswer
 * for the result or the deadline, whichever comes first. The two sides meet only in a
 * DisplayAnswerShared, kept alive by shared pointers on both, so a thread that is still blocked
 * can outlast its question.
 */
#include "platform/DisplayAnswer.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <system_error>
#include <thread>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace platform {

using Clock = std::chrono::steady_clock;

// The mutex guards answer, which is empty until a verdict is stored. The deadline is read without
// the lock, which is sound only because it stays fixed once the thread runs.
template <class Verdict> struct DisplayAnswerShared {
    std::mutex mutex;
    std::condition_variable changed;
    Clock::time_point deadline; // set before the asking thread starts, never changed
    std::optional<Verdict> answer;
};

namespace {

// Starts ask(deadline) on a thread of its own, its answer shared. Without a thread to ask on,
// `unasked` is the answer: the toolkit asks, unbounded but for the start's own bound.
template <class Verdict, class Ask>
std::shared_ptr<DisplayAnswerShared<Verdict>> StartQuestion(std::chrono::milliseconds bound,
                                                            Verdict unasked, Ask ask) {
    auto shared = std::make_shared<DisplayAnswerShared<Verdict>>();
    shared->deadline = Clock::now() + bound;
    try {
        std::thread([shared, ask = std::move(ask)] {
            // Asked outside the lock: holding it here would keep AwaitAnswer from returning at the
            // deadline.
            Verdict answer = ask(shared->deadline);
            const std::lock_guard lock(shared->mutex);
            shared->answer = std::move(answer);
            shared->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No lock is needed, since no thread was started.
        shared->answer = std::move(unasked);
    }
    return shared;
}

// The predicate is tested before any waiting, so an answer already stored is returned even after
// the deadline. It is copied out, not moved, so asking again gives the same result.
template <class Verdict> Verdict AwaitAnswer(DisplayAnswerShared<Verdict>& shared, Verdict silent) {
    std::unique_lock lock(shared.mutex);
    shared.changed.wait_until(lock, shared.deadline, [&] { return shared.answer.has_value(); });
    return shared.answer.value_or(std::move(silent));
}

QByteArray RootProperty(xcb_connection_t* connection, const char* name) {
    // The 1 asks for an existing atom only: a name nobody has interned gives XCB_ATOM_NONE instead
    // of being created on the server.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    if (atom == nullptr) {
        return {};
    }
    QByteArray value;
    if (atom->atom != XCB_ATOM_NONE) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        // The length counts 4-byte units, so 1024 reads at most 4096 bytes. A property of a type
        // other than STRING comes back with no value, which leaves the result empty.
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024),
            nullptr);
        if (property != nullptr) {
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(property)),
                               xcb_get_property_value_length(property));
            std::free(property);
        }
    }
    std::free(atom);
    return value;
}

X11Answer AskX11(const std::string& displayName, bool readAccessibilityBus) {
    X11Answer answer;
    // xcb_connect returns an object even on failure, so the error is read from it and both paths
    // end in xcb_disconnect.
    xcb_connection_t* connection = xcb_connect(displayName.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        answer.verdict = X11Verdict::kUnreachable;
    } else {
        answer.verdict = X11Verdict::kAnswers;
        char* host = nullptr;
        int display = 0;
        if (xcb_parse_display(displayName.c_str(), &host, &display, &answer.screen) != 0) {
            std::free(host);
        }
        answer.screens = xcb_setup_roots_length(xcb_get_setup(connection));
        // Screens count from 0: ":1.2" on a server with 2 screens gives 2 >= 2 and is refused,
        // while ":1" means screen 0.
        if (answer.screen < 0 || answer.screen >= answer.screens) {
            // The toolkit would take a screen the server does not have.
            answer.verdict = X11Verdict::kNoSuchScreen;
        } else if (readAccessibilityBus) {
            answer.accessibilityBus = RootProperty(connection, "AT_SPI_BUS");
        }
    }
    xcb_disconnect(connection);
    return answer;
}

// One round trip with the compositor, waited for until the deadline: the connection's requests
// flushed, its descriptor polled, its events read and dispatched as the Wayland client library
// prescribes (prepare, read or cancel).
WaylandVerdict AskWayland(const std::string& displayName, Clock::time_point deadline) {
    // Connecting succeeds as soon as the socket takes it, even if the compositor hangs; only the
    // sync callback below proves that it answers.
    wl_display* display = wl_display_connect(displayName.empty() ? nullptr : displayName.c_str());
    if (display == nullptr) {
        return WaylandVerdict::kUnreachable;
    }
    bool done = false;
    static constexpr wl_callback_listener kSyncListener{
        [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &kSyncListener, &done);
    WaylandVerdict verdict = WaylandVerdict::kSilent;
    while (!done) {
        bool broken = false;
        // A read can be prepared only once the queue is empty, so pending events are dispatched
        // first. From here on each successful prepare must be matched by a read or a cancel.
        while (!broken && wl_display_prepare_read(display) != 0) {
            broken = wl_display_dispatch_pending(display) < 0;
        }
        if (broken) {
            verdict = WaylandVerdict::kUnreachable;
            break;
        }
        // The dispatching above may already have run the callback.
        if (done) {
            wl_display_cancel_read(display);
            break;
        }
        // EAGAIN means the socket is full, not broken: the poll below then also waits for room to
        // write.
        const bool unsent = wl_display_flush(display) < 0;
        if (unsent && errno != EAGAIN) {
            wl_display_cancel_read(display);
            verdict = WaylandVerdict::kUnreachable;
            break;
        }
        // Rounded up, so 0.4 ms left polls for 1 ms instead of spinning with a zero timeout.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            wl_display_cancel_read(display);
            break;
        }
        pollfd descriptor{wl_display_get_fd(display),
                          static_cast<short>(unsent ? POLLIN | POLLOUT : POLLIN), 0};
        const int ready = ::poll(&descriptor, 1, static_cast<int>(left));
        if (ready <= 0 || (descriptor.revents & (POLLIN | POLLERR | POLLHUP)) == 0) {
            // Nothing to read yet (or only room to write): flush and wait again.
            wl_display_cancel_read(display);
            continue;
        }
        // A hangup or error also gets here, where the failing read turns it into kUnreachable.
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            verdict = WaylandVerdict::kUnreachable;
            break;
        }
    }
    // A callback that ran counts as an answer, even if the connection failed in the same pass.
    if (done) {
        verdict = WaylandVerdict::kAnswers;
    }
    wl_callback_destroy(sync);
    wl_display_disconnect(display);
    return verdict;
}

} // namespace

// The name is copied, as the thread may outlive the caller's bytes. The deadline goes unused
// because xcb_connect takes no timeout; only the wait in Answer is bounded.
X11DisplayQuestion::X11DisplayQuestion(const QByteArray& displayName, bool readAccessibilityBus,
                                       std::chrono::milliseconds bound)
    : shared_(
          StartQuestion(bound, X11Answer{X11Verdict::kAnswers, {}},
                        [name = displayName.toStdString(), readAccessibilityBus](
                            Clock::time_point) { return AskX11(name, readAccessibilityBus); })) {}

X11Answer X11DisplayQuestion::Answer() {
    // A default X11Answer carries kSilent, the verdict for no answer in time.
    return AwaitAnswer(*shared_, X11Answer{});
}

WaylandDisplayQuestion::WaylandDisplayQuestion(const QByteArray& displayName,
                                               std::chrono::milliseconds bound)
    : shared_(StartQuestion(bound, WaylandVerdict::kAnswers,
                            [name = displayName.toStdString()](Clock::time_point deadline) {
                                // Unlike the X11 question, this one gets the deadline, so its
                                // thread ends its own polling then.
                                return AskWayland(name, deadline);
                            })) {}

WaylandVerdict WaylandDisplayQuestion::Answer() {
    return AwaitAnswer(*shared_, WaylandVerdict::kSilent);
}

} // namespace platform
