#include "SessionBus.h"

#include <QLoggingCategory>
#include <QString>
#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dbus/dbus.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Connects, authenticates and says Hello, all within `deadline`. The Hello is sent here rather
// than through dbus_bus_register, which holds a lock of the whole D-Bus library while it waits
// for the reply: an abandoned question would hold with it every later bus registration of the
// process (the accessibility bus that the GTK theme and the toolkit's bridge reach) for as long as
// the silent bus keeps it waiting.
SessionBusVerdict AskTheLibrary(const std::string& address, Clock::time_point deadline) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (connection == nullptr) {
        dbus_error_free(&error);
        return SessionBusVerdict::kUnreachable;
    }
    // A private connection is the program's alone: it ends with the process if it is abandoned.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    bool answered = false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                      DBUS_INTERFACE_DBUS, "Hello");
    if (hello != nullptr && left > 0) {
        // Authenticating happens on the way: the one wait covers both.
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(
            connection, hello, static_cast<int>(std::min<long long>(left, INT_MAX)), &error);
        if (reply != nullptr) {
            answered = true;
            dbus_message_unref(reply);
        }
    }
    if (hello != nullptr) {
        dbus_message_unref(hello);
    }
    dbus_error_free(&error);
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return answered ? SessionBusVerdict::kAnswers : SessionBusVerdict::kSetAside;
}

// The address the D-Bus library connects a program to as its session bus: the one set, else
// the user's bus in the runtime folder when there is one. Empty when it would launch a bus.
QByteArray SessionBusAddress() {
    const QByteArray set = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!set.isEmpty()) {
        return set;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat status = {};
    if (!runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &status) == 0 &&
        S_ISSOCK(status.st_mode)) {
        return "unix:path=" + runtime + "/bus";
    }
    return {};
}

} // namespace

// Shared by the asking thread and the program, so that an abandoned thread still has it.
struct SessionBusQuestion::Answer {
    std::mutex mutex;
    std::condition_variable given;
    std::optional<SessionBusVerdict> verdict;
};

SessionBusQuestion::SessionBusQuestion(const QByteArray& address, Clock::time_point deadline)
    : answer_(std::make_shared<Answer>()), deadline_(deadline) {
    // The thread touches nothing of the program's but its copy of the address and the answer.
    std::thread([answer = answer_, address = address.toStdString(), deadline] {
        const SessionBusVerdict verdict = AskTheLibrary(address, deadline);
        const std::lock_guard lock(answer->mutex);
        answer->verdict = verdict;
        answer->given.notify_all();
    }).detach();
}

SessionBusVerdict SessionBusQuestion::Verdict() {
    std::unique_lock lock(answer_->mutex);
    answer_->given.wait_until(lock, deadline_, [this] { return answer_->verdict.has_value(); });
    return answer_->verdict.value_or(SessionBusVerdict::kSetAside);
}

SessionBusCheck::SessionBusCheck()
    : address_(SessionBusAddress()), deadline_(Clock::now() + kSessionBusBound) {
    if (!address_.isEmpty()) {
        question_ = std::make_unique<SessionBusQuestion>(address_, deadline_);
    }
}

void SessionBusCheck::Finish() {
    if (!question_) {
        return;
    }
    const SessionBusVerdict verdict = question_->Verdict();
    question_.reset();
    if (verdict != SessionBusVerdict::kSetAside) {
        return;
    }
    // The address every client takes (the toolkit's D-Bus module, GLib's, the D-Bus library's)
    // now fails at once; being set, it also keeps them from the user's bus in XDG_RUNTIME_DIR.
    // A starter address naming the same bus goes with it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
    if (qgetenv("DBUS_STARTER_ADDRESS") == address_) {
        qunsetenv("DBUS_STARTER_ADDRESS");
        qunsetenv("DBUS_STARTER_BUS_TYPE");
    }
    // The toolkit's desktop themes would say again, in lines of their own, that there is no bus.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.theme.dbus.warning=false"));
    std::fprintf(stderr,
                 "quindrel: the session bus at \"%s\" does not answer within %lld ms; the window "
                 "starts without it, so accessibility tools cannot reach it\n",
                 address_.constData(), static_cast<long long>(kSessionBusBound.count()));
    std::fflush(stderr);
}

} // namespace platform
