#include "SessionBus.h"

#include <QLoggingCategory>
#include <QString>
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

SessionBusVerdict AskTheLibrary(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (connection == nullptr) {
        dbus_error_free(&error);
        return SessionBusVerdict::kUnreachable;
    }
    // A private connection is the program's alone: it ends with the process if it is abandoned.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    const bool registered = dbus_bus_register(connection, &error) != FALSE;
    dbus_error_free(&error);
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return registered ? SessionBusVerdict::kAnswers : SessionBusVerdict::kSetAside;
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

SessionBusQuestion::SessionBusQuestion(const QByteArray& address)
    : answer_(std::make_shared<Answer>()) {
    // The thread touches nothing of the program's but its copy of the address and the answer.
    std::thread([answer = answer_, address = address.toStdString()] {
        const SessionBusVerdict verdict = AskTheLibrary(address);
        const std::lock_guard lock(answer->mutex);
        answer->verdict = verdict;
        answer->given.notify_all();
    }).detach();
}

SessionBusVerdict SessionBusQuestion::Verdict(Clock::time_point deadline) {
    std::unique_lock lock(answer_->mutex);
    answer_->given.wait_until(lock, deadline, [this] { return answer_->verdict.has_value(); });
    return answer_->verdict.value_or(SessionBusVerdict::kSetAside);
}

SessionBusCheck::SessionBusCheck()
    : address_(SessionBusAddress()), deadline_(Clock::now() + kSessionBusBound) {
    if (!address_.isEmpty()) {
        question_ = std::make_unique<SessionBusQuestion>(address_);
    }
}

void SessionBusCheck::Finish() {
    if (!question_) {
        return;
    }
    const SessionBusVerdict verdict = question_->Verdict(deadline_);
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
