// The session bus question, asked through the D-Bus library, against buses that answer, fail at
// once, or take the connection and then fail their clients in the ways a broken bus does: only
// a real bus answers, only an address with nothing behind it is unreachable, and no verdict
// waits longer than its steps' bounds.
#include "platform/SessionBus.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::SessionBusVerdict;
using Clock = std::chrono::steady_clock;

enum class Bus { kSilent, kAuthenticatesOnly, kOneByteOfTheHelloReply, kStreams, kClosesAtOnce };
enum class Transport { kPath, kAbstract, kTcp, kPathAfterAMissingOne };

struct BusCase {
    const char* name;
    Bus bus;
    Transport transport;
};

void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.name;
}

// Reads from the client until `until` has come, or the client has gone.
bool ReadUntil(int client, const std::string& until, std::string& received) {
    char buffer[256];
    while (received.find(until) == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        received.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

// A bus on a socket of its own that serves its clients the way it is told to, until it ends.
class FakeBus {
public:
    FakeBus(Bus bus, Transport transport) {
        char folder[] = "/tmp/session-bus-test-XXXXXX";
        folder_ = ::mkdtemp(folder);
        if (transport == Transport::kTcp) {
            listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
            socklen_t length = sizeof local;
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &length);
            address_ = "tcp:host=127.0.0.1,port=" + QByteArray::number(ntohs(local.sin_port));
        } else {
            const bool abstract = transport == Transport::kAbstract;
            const std::string path = folder_ + "/bus";
            address_ =
                (abstract ? "unix:abstract=" : "unix:path=") + QByteArray::fromStdString(path);
            if (transport == Transport::kPathAfterAMissingOne) {
                address_ = "unix:path=" + QByteArray::fromStdString(folder_) + "/none;" + address_;
            }
            listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un socket{};
            socket.sun_family = AF_UNIX;
            path.copy(socket.sun_path + (abstract ? 1 : 0), path.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
            EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&socket), length), 0);
        }
        EXPECT_EQ(::listen(listener_, 4), 0);
        server_ = std::thread([this, bus] { Serve(bus); });
    }
    ~FakeBus() {
        ending_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (client_ >= 0) {
            ::shutdown(client_, SHUT_RDWR);
        }
        server_.join();
        ::close(listener_);
        std::filesystem::remove_all(folder_);
    }
    const QByteArray& Address() const { return address_; }

private:
    void Serve(Bus bus) {
        client_ = ::accept(listener_, nullptr, nullptr);
        if (client_ < 0) {
            return;
        }
        std::string received;
        switch (bus) {
        case Bus::kClosesAtOnce:
            break;
        case Bus::kStreams:
            // Bytes, and never the end of a line.
            while (!ending_ && ::send(client_, "xxxxxxxxxxxxxxxx", 16, MSG_NOSIGNAL) > 0) {
            }
            break;
        case Bus::kAuthenticatesOnly:
        case Bus::kOneByteOfTheHelloReply:
            if (ReadUntil(client_, "AUTH", received) && ReadUntil(client_, "\r\n", received)) {
                const std::string ok = "OK 0123456789abcdef0123456789abcdef\r\n";
                ::send(client_, ok.data(), ok.size(), MSG_NOSIGNAL);
                if (bus == Bus::kOneByteOfTheHelloReply && ReadUntil(client_, "Hello", received)) {
                    ::send(client_, "l", 1, MSG_NOSIGNAL);
                }
            }
            [[fallthrough]];
        case Bus::kSilent:
            // Until the client has gone.
            ReadUntil(client_, std::string(1, '\xff') + "never", received);
            break;
        }
        ::close(client_);
    }
    std::string folder_;
    QByteArray address_;
    int listener_ = -1;
    std::atomic<int> client_{-1};
    std::atomic<bool> ending_{false};
    std::thread server_;
};

class SessionBusTest : public testing::TestWithParam<BusCase> {};

// A bound for each step (taking the connection and authenticating it, answering Hello); the
// D-Bus library's own wait for a reply is 25 s.
TEST_P(SessionBusTest, IsSetAsideWhenAStepTakesLongerThanTheBound) {
    const BusCase& c = GetParam();
    const FakeBus bus(c.bus, c.transport);
    const auto asked = Clock::now();
    const std::chrono::milliseconds bound(300);
    platform::SessionBusQuestion question(bus.Address(), bound);
    const SessionBusVerdict verdict = question.Verdict();
    // Silent past the bound, or the connection ended without an answer (the bus closed it, or
    // the library gave up on what it sent).
    if (c.bus == Bus::kSilent || c.bus == Bus::kAuthenticatesOnly ||
        c.bus == Bus::kOneByteOfTheHelloReply) {
        EXPECT_EQ(verdict, SessionBusVerdict::kSetAside);
    } else if (c.bus == Bus::kClosesAtOnce) {
        EXPECT_EQ(verdict, SessionBusVerdict::kClosed);
    } else {
        EXPECT_TRUE(verdict == SessionBusVerdict::kSetAside ||
                    verdict == SessionBusVerdict::kClosed);
    }
    EXPECT_LT(Clock::now(), asked + 2 * bound + std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(
    Buses, SessionBusTest,
    testing::Values(BusCase{"silent", Bus::kSilent, Transport::kPath},
                    BusCase{"silent_on_an_abstract_socket", Bus::kSilent, Transport::kAbstract},
                    BusCase{"silent_on_tcp", Bus::kSilent, Transport::kTcp},
                    BusCase{"silent_after_a_missing_address_in_the_list", Bus::kSilent,
                            Transport::kPathAfterAMissingOne},
                    BusCase{"authenticates_and_never_replies", Bus::kAuthenticatesOnly,
                            Transport::kPath},
                    BusCase{"sends_one_byte_of_the_hello_reply", Bus::kOneByteOfTheHelloReply,
                            Transport::kPath},
                    BusCase{"streams_bytes_without_a_line_end", Bus::kStreams, Transport::kPath},
                    BusCase{"closes_the_connection_at_once", Bus::kClosesAtOnce, Transport::kPath}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

// Nothing behind the address: every client fails there at once, so it is left as it is.
TEST(SessionBus, AnAddressWithNothingBehindItIsUnreachable) {
    const std::chrono::seconds bound(30);
    EXPECT_EQ(platform::SessionBusQuestion("unix:path=/nonexistent/bus", bound).Verdict(),
              SessionBusVerdict::kUnreachable);
    EXPECT_EQ(platform::SessionBusQuestion(platform::kNoSessionBus, bound).Verdict(),
              SessionBusVerdict::kUnreachable);
}

// A program that the address starts (unixexec) and that says nothing a bus says.
TEST(SessionBus, AProgramThatIsNoBusIsSetAside) {
    platform::SessionBusQuestion question("unixexec:path=/bin/cat", std::chrono::milliseconds(300));
    const SessionBusVerdict verdict = question.Verdict();
    EXPECT_TRUE(verdict == SessionBusVerdict::kSetAside || verdict == SessionBusVerdict::kClosed);
}

// A real bus (dbus-daemon) of its own, for as long as it lives.
class RealBus {
public:
    RealBus() {
        char folder[] = "/tmp/session-bus-test-XXXXXX";
        folder_ = ::mkdtemp(folder);
        const std::string path = folder_ + "/bus";
        address_ = "unix:path=" + QByteArray::fromStdString(path);
        const std::string command =
            "exec dbus-daemon --session --nofork --address=unix:path=" + path + " >/dev/null 2>&1";
        daemon_ = ::fork();
        if (daemon_ == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        EXPECT_GT(daemon_, 0);
        bool listening = false;
        for (int i = 0; i < 600 && !listening; ++i) { // up to 30 s
            listening = std::filesystem::is_socket(path);
            if (!listening) {
                ::usleep(50000);
            }
        }
        EXPECT_TRUE(listening);
    }
    ~RealBus() {
        if (daemon_ > 0) {
            ::kill(daemon_, SIGTERM);
            ::waitpid(daemon_, nullptr, 0);
        }
        std::filesystem::remove_all(folder_);
    }
    const QByteArray& Address() const { return address_; }

private:
    std::string folder_;
    QByteArray address_;
    pid_t daemon_ = -1;
};

TEST(SessionBus, ARealBusAnswers) {
    const RealBus bus;
    platform::SessionBusQuestion question(bus.Address(), std::chrono::seconds(30));
    EXPECT_EQ(question.Verdict(), SessionBusVerdict::kAnswers);
}

// Between the program and a real bus: passes the program's bytes on at once, and holds the
// bus's first bytes of each step (its "OK" to the authentication, and its first bytes after the
// program's BEGIN, the Hello reply) for `hold`, as a bus on a busy machine may be late.
class LateBus {
public:
    LateBus(const QByteArray& busAddress, std::chrono::milliseconds hold)
        : busPath_(busAddress.mid(static_cast<qsizetype>(std::strlen("unix:path="))).toStdString()),
          hold_(hold) {
        char folder[] = "/tmp/session-bus-test-XXXXXX";
        folder_ = ::mkdtemp(folder);
        const std::string path = folder_ + "/late";
        address_ = "unix:path=" + QByteArray::fromStdString(path);
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un socket{};
        socket.sun_family = AF_UNIX;
        path.copy(socket.sun_path, path.size());
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&socket), sizeof socket), 0);
        EXPECT_EQ(::listen(listener_, 4), 0);
        relay_ = std::thread([this] { Relay(); });
    }
    ~LateBus() {
        ::shutdown(listener_, SHUT_RDWR);
        relay_.join();
        ::close(listener_);
        std::filesystem::remove_all(folder_);
    }
    const QByteArray& Address() const { return address_; }

private:
    void Relay() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        const int bus = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un socket{};
        socket.sun_family = AF_UNIX;
        busPath_.copy(socket.sun_path, busPath_.size());
        if (::connect(bus, reinterpret_cast<sockaddr*>(&socket), sizeof socket) == 0) {
            std::string fromClient;
            bool heldOk = false;
            bool heldReply = false;
            char buffer[4096];
            for (;;) {
                pollfd ends[2] = {{client, POLLIN, 0}, {bus, POLLIN, 0}};
                if (::poll(ends, 2, -1) <= 0) {
                    break;
                }
                if (ends[0].revents != 0) {
                    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                    if (got <= 0 ||
                        ::send(bus, buffer, static_cast<size_t>(got), MSG_NOSIGNAL) != got) {
                        break;
                    }
                    fromClient.append(buffer, static_cast<size_t>(got));
                }
                if (ends[1].revents != 0) {
                    const ssize_t got = ::recv(bus, buffer, sizeof buffer, 0);
                    if (got <= 0) {
                        break;
                    }
                    const bool begun = fromClient.find("BEGIN\r\n") != std::string::npos;
                    // The bus being late is the point of it.
                    if (!heldOk) {
                        std::this_thread::sleep_for(hold_);
                        heldOk = true;
                    } else if (begun && !heldReply) {
                        std::this_thread::sleep_for(hold_);
                        heldReply = true;
                    }
                    if (::send(client, buffer, static_cast<size_t>(got), MSG_NOSIGNAL) != got) {
                        break;
                    }
                }
            }
        }
        ::close(bus);
        ::close(client);
    }
    std::string busPath_;
    std::chrono::milliseconds hold_;
    std::string folder_;
    QByteArray address_;
    int listener_ = -1;
    std::thread relay_;
};

// A bus that answers each step within the bound is kept, however long the steps take together:
// on a busy machine a live bus is late, but it never misses a step the way a silent one does.
TEST(SessionBus, ABusThatTakesEachStepInTimeIsKeptThoughAllTakeLonger) {
    const RealBus bus;
    const std::chrono::milliseconds hold(2000);
    const LateBus late(bus.Address(), hold);
    const auto asked = Clock::now();
    platform::SessionBusQuestion question(late.Address(), std::chrono::milliseconds(3000));
    EXPECT_EQ(question.Verdict(), SessionBusVerdict::kAnswers);
    EXPECT_GE(Clock::now() - asked, 2 * hold); // both steps were late
}

// A question abandoned on a silent bus holds nothing of the D-Bus library's but its own
// connection: another connection of the process (here, a second question; in the program, the
// accessibility bus that the GTK theme registers on) still gets through to a bus that answers.
TEST(SessionBus, AnAbandonedQuestionDoesNotHoldTheNext) {
    const FakeBus silent(Bus::kSilent, Transport::kPath);
    platform::SessionBusQuestion abandoned(silent.Address(), std::chrono::milliseconds(300));
    EXPECT_EQ(abandoned.Verdict(), SessionBusVerdict::kSetAside);
    const RealBus bus;
    platform::SessionBusQuestion next(bus.Address(), std::chrono::seconds(30));
    EXPECT_EQ(next.Verdict(), SessionBusVerdict::kAnswers);
}

} // namespace
