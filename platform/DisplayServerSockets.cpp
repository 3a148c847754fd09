#include "DisplayServerSockets.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/tcp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// X servers listen on TCP port 6000 and up, one per display number.
constexpr int kX11TcpPortBase = 6000;
constexpr int kLargestPort = 65535;

// The name a local socket address carries: its abstract name, or its path without the NUL.
struct SocketName {
    bool abstract = false;
    const char* bytes = nullptr;
    size_t size = 0;
};

SocketName NameOf(const sockaddr_un& address, socklen_t length) {
    SocketName name;
    const size_t start = offsetof(sockaddr_un, sun_path);
    if (length <= start) {
        return name;
    }
    const size_t size = std::min(static_cast<size_t>(length) - start, sizeof address.sun_path);
    if (address.sun_path[0] == '\0') {
        name.abstract = true;
        name.bytes = address.sun_path + 1;
        name.size = size - 1;
    } else {
        name.bytes = address.sun_path;
        name.size = ::strnlen(address.sun_path, size);
    }
    return name;
}

bool SameName(const SocketName& a, const SocketName& b) {
    return a.bytes != nullptr && b.bytes != nullptr && a.abstract == b.abstract &&
           a.size == b.size && std::memcmp(a.bytes, b.bytes, a.size) == 0;
}

bool LeadsToServer(const DisplayServerSockets& server, const sockaddr_storage& peer,
                   socklen_t length) {
    if (peer.ss_family == AF_UNIX) {
        const auto& local = reinterpret_cast<const sockaddr_un&>(peer);
        const SocketName name = NameOf(local, length);
        for (int i = 0; i < server.localCount; ++i) {
            const LocalSocketAddress& listening = server.local[static_cast<size_t>(i)];
            if (SameName(name, NameOf(listening.address, listening.length))) {
                return true;
            }
        }
        return false;
    }
    if (server.tcpPort == 0) {
        return false;
    }
    if (peer.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port) == server.tcpPort;
    }
    if (peer.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port) == server.tcpPort;
    }
    return false;
}

// What one descriptor of the process tells of the display server.
enum class Connection {
    kOther,          // not a connection to the server, or one that is open
    kClosedByServer, // connected to one of the server's addresses, closed from its side
    kTcpReset,       // a TCP connection (to whatever peer: it no longer says) that was reset
};

// The kernel's state of a TCP socket whose connection has ended (TCP_CLOSE).
constexpr std::uint8_t kTcpClosedState = 7;

// Whether `descriptor`, which has no peer (any more), is a TCP connection that was reset: its
// socket is closed and received data over a connection once (a socket never connected has not).
bool IsResetTcpConnection(int descriptor) {
    sockaddr_storage self{};
    socklen_t length = sizeof self;
    int type = 0;
    socklen_t typeLength = sizeof type;
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&self), &length) != 0 ||
        (self.ss_family != AF_INET && self.ss_family != AF_INET6) ||
        ::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 ||
        type != SOCK_STREAM) {
        return false;
    }
    tcp_info info{};
    socklen_t infoLength = sizeof info;
    if (::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0 ||
        infoLength < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) {
        return false;
    }
    return info.tcpi_state == kTcpClosedState && info.tcpi_bytes_received > 0;
}

Connection ConnectionOf(const DisplayServerSockets& server, int descriptor) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        return errno == ENOTCONN && server.tcpCount > 0 && IsResetTcpConnection(descriptor)
                   ? Connection::kTcpReset
                   : Connection::kOther;
    }
    if (!LeadsToServer(server, peer, length)) {
        return Connection::kOther;
    }
    pollfd state{descriptor, POLLRDHUP, 0};
    return ::poll(&state, 1, 0) == 1 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0
               ? Connection::kClosedByServer
               : Connection::kOther;
}

// What the process's connections say, together.
struct Connections {
    bool closedByServer = false;
    bool tcpReset = false;

    void Add(Connection connection) {
        closedByServer = closedByServer || connection == Connection::kClosedByServer;
        tcpReset = tcpReset || connection == Connection::kTcpReset;
    }
};

// Whether something takes a new connection at `address` within kDisplayServerAnswerBoundMs. When
// that cannot be asked (no socket to ask with), it counts as taken: nothing is concluded.
bool TakesConnections(const TcpSocketAddress& address) {
    const int probe =
        ::socket(address.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return true;
    }
    bool taken = true;
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&address.address), address.length) !=
        0) {
        if (errno == EINPROGRESS || errno == EINTR) {
            pollfd state{probe, POLLOUT, 0};
            const int ready = ::poll(&state, 1, kDisplayServerAnswerBoundMs);
            int error = 0;
            socklen_t errorLength = sizeof error;
            taken = ready < 0 ||
                    (ready == 1 &&
                     ::getsockopt(probe, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 &&
                     error == 0);
        } else {
            taken = false;
        }
    }
    ::close(probe);
    return taken;
}

// Whether the server still takes connections at one of its TCP addresses.
bool ServerTakesConnections(const DisplayServerSockets& server) {
    for (int i = 0; i < server.tcpCount; ++i) {
        if (TakesConnections(server.tcp[static_cast<size_t>(i)])) {
            return true;
        }
    }
    return false;
}

// A directory entry as the kernel's getdents64 gives it.
struct DirectoryEntry {
    std::uint64_t inode;
    std::int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

// The number a name of /proc/self/fd stands for, or -1 ("." and "..").
int DescriptorNamed(const char* name) {
    int number = 0;
    if (*name == '\0') {
        return -1;
    }
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9' || number > 100000000) {
            return -1;
        }
        number = number * 10 + (*name - '0');
    }
    return number;
}

// The process's open descriptors as /proc/self/fd lists them (open and getdents64 are
// async-signal-safe system calls): what their connections say, or nothing when the list cannot
// be read to its end.
std::optional<Connections> ListedConnections(const DisplayServerSockets& server) {
    const int directory = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
        return std::nullopt;
    }
    Connections connections;
    alignas(DirectoryEntry) char entries[4096];
    long got = 0;
    while ((got = ::syscall(SYS_getdents64, directory, entries, sizeof entries)) > 0) {
        for (long at = 0; at < got;) {
            const char* entry = entries + at;
            at += reinterpret_cast<const DirectoryEntry*>(entry)->length;
            const int descriptor = DescriptorNamed(entry + offsetof(DirectoryEntry, name));
            if (descriptor >= 0 && descriptor != directory) {
                connections.Add(ConnectionOf(server, descriptor));
            }
        }
    }
    ::close(directory);
    if (got < 0) {
        return std::nullopt;
    }
    return connections;
}

} // namespace

DisplayServerSockets X11DisplayServerSockets(const QByteArray& displayName) {
    DisplayServerSockets server;
    const std::optional<X11DisplayAddress> address = ParseX11DisplayName(displayName);
    if (!address) {
        return server;
    }
    if (address->IsLocal()) {
        for (const LocalSocketAddress& socket : X11LocalSocketAddresses(address->display)) {
            if (server.localCount < static_cast<int>(server.local.size())) {
                server.local[static_cast<size_t>(server.localCount++)] = socket;
            }
        }
    } else if (address->display > -kX11TcpPortBase &&
               address->display <= kLargestPort - kX11TcpPortBase) {
        server.tcpPort = kX11TcpPortBase + address->display;
    }
    return server;
}

DisplayServerSockets WaylandDisplayServerSockets(const QByteArray& waylandDisplay,
                                                 const QByteArray& runtimeDir) {
    DisplayServerSockets server;
    const QByteArray name = waylandDisplay.isEmpty() ? QByteArray("wayland-0") : waylandDisplay;
    const QByteArray path = name.startsWith('/') ? name : runtimeDir + '/' + name;
    if (name.contains('\0') || runtimeDir.contains('\0')) {
        return server;
    }
    if (auto socket = LocalSocketAddressOf(path.toStdString(), false)) {
        server.local[0] = *socket;
        server.localCount = 1;
    }
    return server;
}

void LookUpTcpAddresses(DisplayServerSockets& server, const QByteArray& displayName) {
    server.tcpCount = 0;
    const std::optional<X11DisplayAddress> address = ParseX11DisplayName(displayName);
    if (!address || server.tcpPort == 0) {
        return;
    }
    addrinfo wanted{};
    wanted.ai_family = AF_UNSPEC;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address->host.c_str(), std::to_string(server.tcpPort).c_str(), &wanted,
                      &found) != 0) {
        return;
    }
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        if (server.tcpCount < static_cast<int>(server.tcp.size()) &&
            each->ai_addrlen <= sizeof(sockaddr_storage)) {
            TcpSocketAddress& tcp = server.tcp[static_cast<size_t>(server.tcpCount++)];
            std::memcpy(&tcp.address, each->ai_addr, each->ai_addrlen);
            tcp.length = each->ai_addrlen;
        }
    }
    ::freeaddrinfo(found);
}

bool ConnectionToDisplayServerClosed(const DisplayServerSockets& server, int descriptorLimit) {
    if (server.localCount == 0 && server.tcpPort == 0) {
        return false;
    }
    std::optional<Connections> connections = ListedConnections(server);
    if (!connections) {
        // Without /proc, every descriptor number the process may have.
        connections.emplace();
        for (int descriptor = 0; descriptor < descriptorLimit; ++descriptor) {
            connections->Add(ConnectionOf(server, descriptor));
        }
    }
    return connections->closedByServer ||
           (connections->tcpReset && !ServerTakesConnections(server));
}

int DescriptorLimit() {
    // Descriptors the process may have, bounded: a handler looks at each one.
    constexpr rlim_t kMostLooked = 65536;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return static_cast<int>(kMostLooked);
    }
    return static_cast<int>(std::min(limit.rlim_cur, kMostLooked));
}

} // namespace platform
