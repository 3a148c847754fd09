#include "DisplayAnswer.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <xcb/xcb.h>

namespace platform {

struct X11DisplayQuestion::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::chrono::steady_clock::time_point deadline;
    std::optional<X11Answer> answer;
};

namespace {

QByteArray RootProperty(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    if (atom == nullptr) {
        return {};
    }
    QByteArray value;
    if (atom->atom != XCB_ATOM_NONE) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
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

X11Answer Ask(const std::string& displayName, bool readAccessibilityBus) {
    X11Answer answer;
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

} // namespace

X11DisplayQuestion::X11DisplayQuestion(const QByteArray& displayName, bool readAccessibilityBus,
                                       std::chrono::milliseconds bound)
    : shared_(std::make_shared<Shared>()) {
    shared_->deadline = std::chrono::steady_clock::now() + bound;
    try {
        std::thread([shared = shared_, name = displayName.toStdString(), readAccessibilityBus] {
            X11Answer answer = Ask(name, readAccessibilityBus);
            const std::lock_guard lock(shared->mutex);
            shared->answer = std::move(answer);
            shared->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to ask on: the toolkit asks, unbounded but for the start's own bound.
        shared_->answer = X11Answer{X11Verdict::kAnswers, {}};
    }
}

X11Answer X11DisplayQuestion::Answer() {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_until(lock, shared_->deadline,
                                [this] { return shared_->answer.has_value(); });
    return shared_->answer.value_or(X11Answer{});
}

} // namespace platform
