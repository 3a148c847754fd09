// The display server's sockets: what the X library's names lead to, whether the program's
// connection to the server was closed from the server's side, and the crash guard that asks
// it, against a stand-in server on a socket of its own.
#include "platform/DisplayServerSockets.h"
#include "platform/X11DisplayName.h"
#include "platform/X11ServerGoneGuard.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::DisplayServerSockets;

struct NameCase {
    const char* name;
    QByteArray display;
    bool accepted;
    int number;
    bool local;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class X11DisplayNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(X11DisplayNameTest, LeadsWhereTheXLibraryGoes) {
    const NameCase& c = GetParam();
    const auto address = platform::ParseX11DisplayName(c.display);
    ASSERT_EQ(address.has_value(), c.accepted);
    const DisplayServerSockets server = platform::X11DisplayServerSockets(c.display);
    if (!c.accepted) {
        EXPECT_EQ(server.localCount + server.tcpPort, 0);
        return;
    }
    EXPECT_EQ(address->display, c.number);
    EXPECT_EQ(address->IsLocal(), c.local);
    if (c.local) {
        // The abstract socket and the one in the file system, as the X library tries them.
        ASSERT_EQ(server.localCount, 2);
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(c.number);
        EXPECT_EQ(std::string(server.local[0].address.sun_path + 1, path.size()), path);
        EXPECT_EQ(std::string(server.local[1].address.sun_path), path);
        EXPECT_EQ(server.tcpPort, 0);
    } else {
        EXPECT_EQ(server.localCount, 0);
        EXPECT_EQ(server.tcpPort, 6000 + c.number);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, X11DisplayNameTest,
    testing::Values(
        NameCase{"local", ":1", true, 1, true}, NameCase{"screen", ":1.0", true, 1, true},
        NameCase{"unix_host", "unix:7", true, 7, true},
        NameCase{"unix_protocol", "unix/:7", true, 7, true},
        NameCase{"leading_zero", ":054", true, 54, true},
        NameCase{"plus_sign", ":+54", true, 54, true},
        NameCase{"two_hundred_zeros", ":" + QByteArray(200, '0') + "54", true, 54, true},
        NameCase{"tcp_host", "localhost:3", true, 3, false},
        NameCase{"tcp_protocol", "tcp/localhost:3.1", true, 3, false},
        // The X library's number wraps: a display no server has.
        NameCase{"ten_thousand_digits", ":" + QByteArray(10000, '9'), true, -1, true},
        NameCase{"colon_only", ":", false, 0, false},
        NameCase{"no_colon", "display", false, 0, false}, NameCase{"empty", "", false, 0, false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(X11DisplayName, APathThatDoesNotFitHasNoAddress) {
    EXPECT_FALSE(platform::LocalSocketAddressOf(std::string(200, 'x'), false).has_value());
    // An abstract name needs no NUL at its end, a path does.
    EXPECT_FALSE(platform::LocalSocketAddressOf(std::string(108, 'x'), true).has_value());
    EXPECT_TRUE(platform::LocalSocketAddressOf(std::string(107, 'x'), true).has_value());
    EXPECT_FALSE(platform::LocalSocketAddressOf(std::string(108, 'x'), false).has_value());
    EXPECT_TRUE(platform::LocalSocketAddressOf(std::string(107, 'x'), false).has_value());
}

// A server on a socket in a folder of its own, and the program's connection to it.
class StandInServer {
public:
    StandInServer() {
        char folder[] = "/tmp/display-server-test-XXXXXX";
        folder_ = ::mkdtemp(folder);
        const auto address = platform::LocalSocketAddressOf(folder_ + "/X0", false);
        server_.local[0] = *address;
        server_.localCount = 1;
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address->address),
                         address->length),
                  0);
        EXPECT_EQ(::listen(listener_, 4), 0);
        client_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::connect(client_, reinterpret_cast<const sockaddr*>(&address->address),
                            address->length),
                  0);
        accepted_ = ::accept(listener_, nullptr, nullptr);
    }
    ~StandInServer() {
        for (const int descriptor : {client_, accepted_, listener_}) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
        std::filesystem::remove_all(folder_);
    }
    // The server closes the program's connection (it ended, or it closed the client).
    void CloseTheConnection() {
        ::close(accepted_);
        accepted_ = -1;
    }
    const DisplayServerSockets& Sockets() const { return server_; }

private:
    std::string folder_;
    DisplayServerSockets server_;
    int listener_ = -1;
    int client_ = -1;
    int accepted_ = -1;
};

TEST(DisplayServerSockets, AConnectionClosedByTheServerIsSeen) {
    StandInServer server;
    const int limit = platform::DescriptorLimit();
    EXPECT_FALSE(platform::ConnectionToDisplayServerClosed(server.Sockets(), limit));
    server.CloseTheConnection();
    EXPECT_TRUE(platform::ConnectionToDisplayServerClosed(server.Sockets(), limit));
    // Another server's sockets are not this one's.
    EXPECT_FALSE(platform::ConnectionToDisplayServerClosed(
        platform::X11DisplayServerSockets(":59998"), limit));
}

// An X server's stand-in on a TCP port of the loopback address, and the program's connection to
// it, which has received the server's first bytes (as an X connection has its set-up reply).
class TcpStandInServer {
public:
    TcpStandInServer() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
        EXPECT_EQ(::listen(listener_, 4), 0);
        EXPECT_EQ(::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        server_.tcpPort = ntohs(address.sin_port);
        std::memcpy(&server_.tcp[0].address, &address, sizeof address);
        server_.tcp[0].length = sizeof address;
        server_.tcpCount = 1;
        client_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(::connect(client_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
        accepted_ = ::accept(listener_, nullptr, nullptr);
        EXPECT_EQ(::write(accepted_, "setup", 5), 5);
        char received[5];
        EXPECT_EQ(::read(client_, received, sizeof received), 5);
    }
    ~TcpStandInServer() {
        for (const int descriptor : {client_, accepted_, listener_}) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
    }
    // The server ends its side with requests of the program unread: the connection is reset.
    void ResetTheConnection() {
        EXPECT_EQ(::write(client_, "request", 7), 7);
        WaitUntilUnread(accepted_);
        ::close(accepted_);
        accepted_ = -1;
        WaitUntilReset(client_);
    }
    // The server takes no connection any more: it has ended.
    void StopListening() {
        ::close(listener_);
        listener_ = -1;
    }
    const DisplayServerSockets& Sockets() const { return server_; }

private:
    static void WaitUntilUnread(int descriptor) {
        pollfd state{descriptor, POLLIN, 0};
        EXPECT_EQ(::poll(&state, 1, 60000), 1);
    }
    static void WaitUntilReset(int descriptor) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        pollfd state{descriptor, POLLRDHUP, 0};
        EXPECT_EQ(::poll(&state, 1, 60000), 1);
        EXPECT_NE(::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length), 0);
    }

    DisplayServerSockets server_;
    int listener_ = -1;
    int client_ = -1;
    int accepted_ = -1;
};

struct TcpCase {
    const char* name;
    bool reset;         // the server reset the program's connection
    bool serverStopped; // and takes no connection any more
    bool closed;        // what the check says
};

void PrintTo(const TcpCase& c, std::ostream* os) {
    *os << c.name;
}

class TcpConnectionTest : public testing::TestWithParam<TcpCase> {};

// A reset connection no longer names its server: the server is asked whether it is still there.
TEST_P(TcpConnectionTest, AResetConnectionIsALostDisplayOnlyWhenTheServerIsGone) {
    const TcpCase& c = GetParam();
    TcpStandInServer server;
    if (c.reset) {
        server.ResetTheConnection();
    }
    if (c.serverStopped) {
        server.StopListening();
    }
    EXPECT_EQ(
        platform::ConnectionToDisplayServerClosed(server.Sockets(), platform::DescriptorLimit()),
        c.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Tcp, TcpConnectionTest,
    testing::Values(TcpCase{"reset_by_a_server_that_ended", true, true, true},
                    // The server closed this client (xkill) with its requests unread, and runs on.
                    TcpCase{"reset_by_a_server_that_runs", true, false, false},
                    TcpCase{"open_to_a_server_that_stopped_listening", false, true, false},
                    TcpCase{"open_to_a_server_that_runs", false, false, false}),
    [](const testing::TestParamInfo<TcpCase>& info) { return std::string(info.param.name); });

TEST(DisplayServerSockets, ATcpDisplaysHostIsLookedUp) {
    DisplayServerSockets server = platform::X11DisplayServerSockets("127.0.0.1:5");
    platform::LookUpTcpAddresses(server, "127.0.0.1:5");
    ASSERT_EQ(server.tcpCount, 1);
    const auto& address = reinterpret_cast<const sockaddr_in&>(server.tcp[0].address);
    EXPECT_EQ(address.sin_family, AF_INET);
    EXPECT_EQ(ntohs(address.sin_port), 6005);
    EXPECT_EQ(ntohl(address.sin_addr.s_addr), INADDR_LOOPBACK);
    // A local display has none.
    server = platform::X11DisplayServerSockets(":5");
    platform::LookUpTcpAddresses(server, ":5");
    EXPECT_EQ(server.tcpCount, 0);
}

// How a child process that runs `steps` ended, and what it wrote on standard error.
struct End {
    int status; // exit status, or 128 + the signal
    std::string said;
};
template <class Steps> End HowChildEnds(Steps steps) {
    int said[2];
    EXPECT_EQ(::pipe(said), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(said[1], STDERR_FILENO);
        steps();
        ::_exit(99);
    }
    ::close(said[1]);
    End end{0, {}};
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(said[0], buffer, sizeof buffer)) > 0) {
        end.said.append(buffer, static_cast<size_t>(got));
    }
    ::close(said[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return end;
}

// A faulting access, at an address the compiler cannot see.
void Fault() {
    auto* address = reinterpret_cast<volatile int*>(std::strtoul("8", nullptr, 10));
    *address = 1;
}

struct CrashCase {
    const char* name;
    bool closed;
    bool sent; // a SIGSEGV sent (kill), not raised by a fault
    bool lost; // ends as a lost display
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

class CrashGuardTest : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashGuardTest, ALostDisplayOnlyWhenTheConnectionWasClosedAndTheCrashIsAFault) {
    const CrashCase& c = GetParam();
    const End end = HowChildEnds([&c] {
        StandInServer server;
        const platform::X11ServerGoneGuard guard(server.Sockets(), "display lost", 2);
        if (c.closed) {
            server.CloseTheConnection();
        }
        if (c.sent) {
            ::kill(::getpid(), SIGSEGV);
        } else {
            Fault();
        }
    });
    if (c.lost) {
        EXPECT_EQ(end.status, 2);
        EXPECT_EQ(end.said, "display lost\n");
    } else {
        EXPECT_NE(end.status, 2);
        EXPECT_NE(end.status, 99) << "the process went on after the signal";
        EXPECT_EQ(end.said.find("display lost"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashGuardTest,
    testing::Values(CrashCase{"fault_with_the_connection_closed", true, false, true},
                    CrashCase{"fault_with_the_connection_open", false, false, false},
                    CrashCase{"sent_with_the_connection_closed", true, true, false},
                    CrashCase{"sent_with_the_connection_open", false, true, false}),
    [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

} // namespace
