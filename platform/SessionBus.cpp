#include "SessionBus.h"

#include <QByteArrayList>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// An address no client can connect to, and which no client tries to start a bus for (an empty
// or missing address would make the D-Bus library launch one): clients then see no session bus.
constexpr char kNoSessionBus[] = "unix:path=/dev/null";

// One end of a connection with a deadline for everything done on it.
class Connection {
public:
    explicit Connection(Clock::time_point deadline) : deadline_(deadline) {}
    ~Connection() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class Result { kDone, kRefused, kSilent };

    Result Connect(const sockaddr_un& address, socklen_t length) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            return Result::kRefused;
        }
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            return Result::kDone;
        }
        // A listener whose queue is full: a blocking client would wait for it.
        if (errno == EAGAIN || errno == EINPROGRESS) {
            return Wait(POLLOUT) ? Result::kDone : Result::kSilent;
        }
        return Result::kRefused;
    }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                bytes.remove_prefix(static_cast<size_t>(sent));
            } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!Wait(POLLOUT)) {
                    return false;
                }
            } else {
                return false;
            }
        }
        return true;
    }

    // Reads until `until` is among what was read (empty: any byte), the peer closes, or the
    // deadline passes. kDone also when the peer closed or failed: that is an answer too.
    Result Receive(std::string_view until, std::string& received) {
        for (;;) {
            char buffer[256];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got > 0) {
                received.append(buffer, static_cast<size_t>(got));
                if (until.empty() || received.find(until) != std::string::npos) {
                    return Result::kDone;
                }
            } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!Wait(POLLIN)) {
                    return Result::kSilent;
                }
            } else {
                return Result::kRefused;
            }
        }
    }

private:
    bool Wait(short events) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd poller{fd_, events, 0};
            const int ready = ::poll(&poller, 1, static_cast<int>(left.count()) + 1);
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
        }
    }

    int fd_ = -1;
    Clock::time_point deadline_;
};

// The bus's first call, Hello, as a little-endian D-Bus message.
std::string HelloMessage() {
    std::string message = {'l', 1 /* method call */, 0, 1 /* protocol version */};
    const auto align = [&message](size_t to) {
        while (message.size() % to != 0) {
            message.push_back('\0');
        }
    };
    const auto append32 = [&](uint32_t value) {
        align(4);
        for (int shift = 0; shift < 32; shift += 8) {
            message.push_back(static_cast<char>((value >> shift) & 0xff));
        }
    };
    const auto field = [&](char code, char type, std::string_view value) {
        align(8);
        message += {code, 1, type, '\0'};
        append32(static_cast<uint32_t>(value.size()));
        message += value;
        message.push_back('\0');
    };
    append32(0); // body length
    append32(1); // serial
    append32(0); // header fields' length, set below
    const size_t fieldsStart = message.size();
    field(1, 'o', "/org/freedesktop/DBus");
    field(6, 's', "org.freedesktop.DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', "Hello");
    const auto fieldsLength = static_cast<uint32_t>(message.size() - fieldsStart);
    for (int i = 0; i < 4; ++i) {
        message[12 + static_cast<size_t>(i)] = static_cast<char>((fieldsLength >> (8 * i)) & 0xff);
    }
    align(8);
    return message;
}

QByteArray Unescaped(const QByteArray& value) {
    return QByteArray::fromPercentEncoding(value);
}

// The socket of the first address of a list, when it is a Unix socket; false otherwise.
bool UnixSocketOf(const QByteArray& addresses, sockaddr_un& socket, socklen_t& length) {
    const QByteArray first = addresses.split(';').value(0);
    const qsizetype colon = first.indexOf(':');
    if (colon < 0 || first.left(colon) != "unix") {
        return false;
    }
    for (const QByteArray& pair : first.mid(colon + 1).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        const QByteArray value = Unescaped(pair.mid(equals + 1));
        const bool abstract = key == "abstract";
        if ((key != "path" && !abstract) || equals < 0 ||
            value.size() + 1 >= static_cast<qsizetype>(sizeof socket.sun_path)) {
            continue;
        }
        socket = {};
        socket.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        std::copy(value.begin(), value.end(), socket.sun_path + offset);
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                        static_cast<size_t>(value.size()) + (abstract ? 0 : 1));
        return true;
    }
    return false;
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

bool SessionBusAnswers(const QByteArray& address, std::chrono::milliseconds bound) {
    sockaddr_un socket{};
    socklen_t length = 0;
    if (!UnixSocketOf(address, socket, length)) {
        return true;
    }
    using Result = Connection::Result;
    Connection connection(Clock::now() + bound);
    const Result connected = connection.Connect(socket, length);
    if (connected != Result::kDone) {
        return connected == Result::kRefused;
    }
    // Authenticated as the user the process runs as, the way every local client is.
    const QByteArray user = QByteArray::number(static_cast<qulonglong>(::geteuid())).toHex();
    std::string received;
    if (!connection.Send(std::string("\0AUTH EXTERNAL ", 15) + user.toStdString() + "\r\n")) {
        return true;
    }
    const Result authenticated = connection.Receive("\r\n", received);
    if (authenticated != Result::kDone || received.rfind("OK ", 0) != 0) {
        return authenticated != Result::kSilent;
    }
    received.clear();
    if (!connection.Send("BEGIN\r\n" + HelloMessage())) {
        return true;
    }
    return connection.Receive({}, received) != Result::kSilent;
}

SessionBusCheck::SessionBusCheck() : address_(SessionBusAddress()) {
    if (!address_.isEmpty()) {
        // The thread touches neither the environment nor anything else of the program's: only
        // its own socket, the address it was given and its answer, read once it has ended.
        asking_ = std::thread([this] { answers_ = SessionBusAnswers(address_, kSessionBusBound); });
    }
}

SessionBusCheck::~SessionBusCheck() {
    if (asking_.joinable()) {
        asking_.join();
    }
}

void SessionBusCheck::Finish() {
    if (!asking_.joinable()) {
        return;
    }
    asking_.join();
    if (answers_) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
    std::fprintf(stderr,
                 "quindrel: the session bus at \"%s\" does not answer within %lld ms; the window "
                 "starts without it, so accessibility tools cannot reach it\n",
                 address_.constData(), static_cast<long long>(kSessionBusBound.count()));
    std::fflush(stderr);
}

} // namespace platform
