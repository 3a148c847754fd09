#include "platform/SessionBus.h"

#include "platform/OneLine.h"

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
#include <system_error>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

// Shared by the asking thread and the program, so that an abandoned thread still has it. The
// deadline is the end of the step the bus is in; the thread moves it on as the bus takes a step.
struct SessionBusQuestion::Answer {
    std::mutex mutex;
    std::condition_variable changed;
    Clock::time_point deadline;
    std::optional<SessionBusVerdict> verdict;

    Clock::time_point Deadline() {
        const std::lock_guard lock(mutex);
        return deadline;
    }
    void NextStep(std::chrono::milliseconds bound) {
        const std::lock_guard lock(mutex);
        deadline = Clock::now() + bound;
        changed.notify_all();
    }
    void Give(SessionBusVerdict given) {
        const std::lock_guard lock(mutex);
        verdict = given;
        changed.notify_all();
    }
};

namespace {

// Connects, authenticates and says Hello, each step within the deadline `answer` holds for it.
// The Hello is sent here rather than through dbus_bus_register, which holds a lock of the whole
// D-Bus library while it waits for the reply: an abandoned question would hold with it every
// later bus registration of the process (the accessibility bus that the GTK theme and the
// toolkit's bridge reach) for as long as the silent bus keeps it waiting.
SessionBusVerdict AskTheLibrary(const std::string& address, SessionBusQuestion::Answer& answer,
                                std::chrono::milliseconds bound) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    dbus_error_free(&error);
    if (connection == nullptr) {
        return SessionBusVerdict::kUnreachable;
    }
    // A private connection is the program's alone: it ends with the process if it is abandoned.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                      DBUS_INTERFACE_DBUS, "Hello");
    DBusPendingCall* reply = nullptr;
    // The call waits for authentication, which the library does on the way: both are read and
    // written below, one step at a time.
    if (hello != nullptr) {
        dbus_connection_send_with_reply(connection, hello, &reply, DBUS_TIMEOUT_INFINITE);
        dbus_message_unref(hello);
    }
    bool answered = false;
    bool refused = false;
    bool authenticated = false;
    while (reply != nullptr) {
        if (dbus_pending_call_get_completed(reply)) {
            DBusMessage* message = dbus_pending_call_steal_reply(reply);
            answered = message != nullptr &&
                       dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
            // An error for a reply: the bus, or the library for a connection that closed.
            refused = !answered;
            if (message != nullptr) {
                dbus_message_unref(message);
            }
            break;
        }
        if (!authenticated && dbus_connection_get_is_authenticated(connection)) {
            authenticated = true;
            answer.NextStep(bound);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(answer.Deadline() - Clock::now())
                .count();
        // Reads, writes or dispatches what it can, waiting at most what is left of the step;
        // false once the bus has closed the connection.
        if (left <= 0) {
            break;
        }
        if (!dbus_connection_read_write_dispatch(
                connection, static_cast<int>(std::min<long long>(left, INT_MAX)))) {
            refused = true;
            break;
        }
    }
    if (reply != nullptr) {
        dbus_pending_call_unref(reply);
    }
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    if (answered) {
        return SessionBusVerdict::kAnswers;
    }
    return refused ? SessionBusVerdict::kClosed : SessionBusVerdict::kSetAside;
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

SessionBusQuestion::SessionBusQuestion(const QByteArray& address, std::chrono::milliseconds bound)
    : answer_(std::make_shared<Answer>()) {
    answer_->deadline = Clock::now() + bound;
    // The thread touches nothing of the program's but its copy of the address and the answer.
    try {
        std::thread([answer = answer_, address = address.toStdString(), bound] {
            answer->Give(AskTheLibrary(address, *answer, bound));
        }).detach();
    } catch (const std::system_error&) {
        // No thread to ask on (no memory or no process left for it): the bus is left as it is,
        // and the start's own bound holds the toolkit's wait for it.
        answer_->Give(SessionBusVerdict::kAnswers);
    }
}

SessionBusVerdict SessionBusQuestion::Verdict() {
    std::unique_lock lock(answer_->mutex);
    // The deadline may move on while this waits: it is read again at every wake.
    while (!answer_->verdict.has_value() && Clock::now() < answer_->deadline) {
        answer_->changed.wait_until(lock, answer_->deadline);
    }
    return answer_->verdict.value_or(SessionBusVerdict::kSetAside);
}

SessionBusCheck::SessionBusCheck() : address_(SessionBusAddress()) {
    if (!address_.isEmpty()) {
        question_ = std::make_unique<SessionBusQuestion>(address_, kSessionBusBound);
    }
}

namespace {

// The line of a bus that is set aside, naming what it did.
void SayWithout(const char* which, const QByteArray& address, SessionBusVerdict verdict) {
    const QByteArray cause = verdict == SessionBusVerdict::kClosed
                                 ? QByteArray("ended the connection without an answer")
                                 : "does not answer within " +
                                       QByteArray::number(qint64(kSessionBusBound.count())) + " ms";
    std::fprintf(stderr,
                 "quindrel: the %s at %s %s; the window starts without it, so accessibility "
                 "tools cannot reach it\n",
                 which, QuotedForOneLine(address).constData(), cause.constData());
    std::fflush(stderr);
}

bool SetAside(SessionBusVerdict verdict) {
    return verdict == SessionBusVerdict::kSetAside || verdict == SessionBusVerdict::kClosed;
}

} // namespace

void SessionBusCheck::Finish() {
    if (!question_) {
        return;
    }
    const SessionBusVerdict verdict = question_->Verdict();
    question_.reset();
    if (!SetAside(verdict)) {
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
    // The toolkit's desktop themes would say again, in lines of their own, that there is no bus
    // (under the category qt.qpa.theme.dbus up to Qt 6.10, qt.qpa.theme.gnome from Qt 6.11).
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.qpa.theme.dbus.warning=false\nqt.qpa.theme.gnome.warning=false"));
    SayWithout("session bus", address_, verdict);
}

void CheckAccessibilityBus(const QByteArray& onTheDisplay) {
    const QByteArray set = qgetenv("AT_SPI_BUS_ADDRESS");
    const QByteArray address = set.isEmpty() ? onTheDisplay : set;
    if (address.isEmpty() || address == kNoSessionBus) {
        return;
    }
    const SessionBusVerdict verdict = SessionBusQuestion(address, kSessionBusBound).Verdict();
    if (!SetAside(verdict)) {
        return;
    }
    // Named here, it comes before the root window's property and the session bus's answer.
    qputenv("AT_SPI_BUS_ADDRESS", kNoSessionBus);
    SayWithout("accessibility bus", address, verdict);
}

} // namespace platform
