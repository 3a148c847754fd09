#include "DisplayServerSockets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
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

// Whether `descriptor` is a connection to the server closed from the server's side.
bool ClosedByServer(const DisplayServerSockets& server, int descriptor) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        !LeadsToServer(server, peer, length)) {
        return false;
    }
    pollfd state{descriptor, POLLRDHUP, 0};
    return ::poll(&state, 1, 0) == 1 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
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
// async-signal-safe system calls): whether one is a connection closed by the server, or
// nothing when the list cannot be read to its end.
std::optional<bool> ClosedAmongListedDescriptors(const DisplayServerSockets& server) {
    const int directory = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
        return std::nullopt;
    }
    bool closed = false;
    alignas(DirectoryEntry) char entries[4096];
    long got = 0;
    while ((got = ::syscall(SYS_getdents64, directory, entries, sizeof entries)) > 0) {
        for (long at = 0; at < got;) {
            const char* entry = entries + at;
            at += reinterpret_cast<const DirectoryEntry*>(entry)->length;
            const int descriptor = DescriptorNamed(entry + offsetof(DirectoryEntry, name));
            if (descriptor >= 0 && descriptor != directory && ClosedByServer(server, descriptor)) {
                closed = true;
            }
        }
    }
    ::close(directory);
    if (got < 0) {
        return std::nullopt;
    }
    return closed;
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

bool ConnectionToDisplayServerClosed(const DisplayServerSockets& server, int descriptorLimit) {
    if (server.localCount == 0 && server.tcpPort == 0) {
        return false;
    }
    if (const std::optional<bool> closed = ClosedAmongListedDescriptors(server)) {
        return *closed;
    }
    // Without /proc, every descriptor number the process may have.
    for (int descriptor = 0; descriptor < descriptorLimit; ++descriptor) {
        if (ClosedByServer(server, descriptor)) {
            return true;
        }
    }
    return false;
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
