// The session bus probe against buses that answer, fail at once, or take the connection and
// then say nothing: only the last kind counts as not answering.
#include "platform/SessionBus.h"

#include <QByteArray>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

enum class Bus { kSilent, kAuthenticatesOnly, kAnswers, kClosesAtOnce, kNone };

struct BusCase {
    const char* name;
    Bus bus;
    bool abstract;
    bool answers;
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

// A bus on a socket of its own that serves one client the way it is told to.
class FakeBus {
public:
    FakeBus(Bus bus, bool abstract) {
        char folder[] = "/tmp/session-bus-test-XXXXXX";
        folder_ = ::mkdtemp(folder);
        const std::string path = folder_ + "/bus";
        address_ = (abstract ? "unix:abstract=" : "unix:path=") + QByteArray::fromStdString(path) +
                   ",guid=0123456789abcdef0123456789abcdef";
        if (bus == Bus::kNone) {
            return;
        }
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un socket{};
        socket.sun_family = AF_UNIX;
        path.copy(socket.sun_path + (abstract ? 1 : 0), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&socket), length), 0);
        EXPECT_EQ(::listen(listener_, 4), 0);
        server_ = std::thread([this, bus] { Serve(bus); });
    }
    ~FakeBus() {
        if (server_.joinable()) {
            server_.join();
        }
        if (listener_ >= 0) {
            ::close(listener_);
        }
        std::filesystem::remove_all(folder_);
    }
    const QByteArray& Address() const { return address_; }

private:
    void Serve(Bus bus) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        std::string received;
        if (bus != Bus::kClosesAtOnce) {
            if (bus != Bus::kSilent && ReadUntil(client, "\r\n", received)) {
                const std::string ok = "OK 0123456789abcdef0123456789abcdef\r\n";
                ::send(client, ok.data(), ok.size(), MSG_NOSIGNAL);
                if (bus == Bus::kAnswers && ReadUntil(client, "Hello", received)) {
                    ::send(client, "l", 1, MSG_NOSIGNAL);
                }
            }
            // Until the client has gone.
            ReadUntil(client, std::string(1, '\xff') + "never", received);
        }
        ::close(client);
    }
    std::string folder_;
    QByteArray address_;
    int listener_ = -1;
    std::thread server_;
};

class SessionBusTest : public testing::TestWithParam<BusCase> {};

TEST_P(SessionBusTest, AnswersUnlessItTakesTheConnectionAndSaysNothing) {
    const BusCase& c = GetParam();
    const FakeBus bus(c.bus, c.abstract);
    EXPECT_EQ(platform::SessionBusAnswers(bus.Address(), std::chrono::milliseconds(300)),
              c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Buses, SessionBusTest,
    testing::Values(BusCase{"silent", Bus::kSilent, false, false},
                    BusCase{"silent_on_an_abstract_socket", Bus::kSilent, true, false},
                    BusCase{"authenticates_and_never_replies", Bus::kAuthenticatesOnly, false,
                            false},
                    BusCase{"answers_hello", Bus::kAnswers, false, true},
                    BusCase{"answers_hello_on_an_abstract_socket", Bus::kAnswers, true, true},
                    BusCase{"closes_the_connection_at_once", Bus::kClosesAtOnce, false, true},
                    BusCase{"nothing_listens", Bus::kNone, false, true}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

// Kinds of address the program does not try itself are left to the toolkit as they are.
TEST(SessionBus, AnAddressOfAnotherKindCountsAsAnswering) {
    EXPECT_TRUE(
        platform::SessionBusAnswers("tcp:host=192.0.2.1,port=1", std::chrono::milliseconds(300)));
    EXPECT_TRUE(platform::SessionBusAnswers("autolaunch:", std::chrono::milliseconds(300)));
}

// A real bus (dbus-daemon) answers the probe's hello.
TEST(SessionBus, ARealBusAnswers) {
    char folder[] = "/tmp/session-bus-test-XXXXXX";
    const std::string path = std::string(::mkdtemp(folder)) + "/bus";
    const std::string command =
        "exec dbus-daemon --session --nofork --address=unix:path=" + path + " >/dev/null 2>&1";
    const pid_t daemon = ::fork();
    if (daemon == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(daemon, 0);
    bool listening = false;
    for (int i = 0; i < 600 && !listening; ++i) { // up to 30 s
        listening = std::filesystem::is_socket(path);
        if (!listening) {
            ::usleep(50000);
        }
    }
    EXPECT_TRUE(listening);
    EXPECT_TRUE(platform::SessionBusAnswers("unix:path=" + QByteArray::fromStdString(path),
                                            std::chrono::milliseconds(5000)));
    ::kill(daemon, SIGTERM);
    ::waitpid(daemon, nullptr, 0);
    std::filesystem::remove_all(folder);
}

} // namespace
