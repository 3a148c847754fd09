#pragma once

#include "X11DisplayName.h"

#include <QByteArray>
#include <array>
#include <sys/socket.h>

namespace platform {

// A TCP address of a display server's host.
struct TcpSocketAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// The addresses the display server of the environment listens on, made before they are needed,
// so that a signal handler can compare the program's connections with them: the local sockets
// of an X display (DISPLAY) or of a Wayland display (WAYLAND_DISPLAY in XDG_RUNTIME_DIR), or the
// TCP port of an X display on a host, with that host's addresses once they are looked up.
struct DisplayServerSockets {
    std::array<LocalSocketAddress, 2> local{};
    int localCount = 0;
    int tcpPort = 0; // 0: none
    std::array<TcpSocketAddress, 4> tcp{};
    int tcpCount = 0;
};

// From an X display name as the X library reads it; none for a name it does not accept. The
// TCP addresses are not looked up (see LookUpTcpAddresses).
DisplayServerSockets X11DisplayServerSockets(const QByteArray& displayName);

// Looks up the addresses of an X display's host (over TCP), as the X library will to connect:
// a name lookup, so only where the program is about to connect there anyway.
void LookUpTcpAddresses(DisplayServerSockets& server, const QByteArray& displayName);
// From WAYLAND_DISPLAY (a name in `runtimeDir`, or an absolute path; empty: "wayland-0").
DisplayServerSockets WaylandDisplayServerSockets(const QByteArray& waylandDisplay,
                                                 const QByteArray& runtimeDir);

// Whether the process's connection to the display server was closed from the server's side:
// the server ended, or it closed this client's connection (xkill). Either one of the process's
// sockets (those /proc/self/fd lists, or without it every descriptor below `descriptorLimit`) is
// connected to one of the server's addresses and shows the server's end closed; or, over TCP,
// one of them is a connection that was reset (a server that ends with requests unread resets
// it, and a reset connection no longer names its peer) while nothing takes a new connection at
// the server's addresses any more: the server is gone. Only async-signal-safe calls (the new
// connection waits at most kDisplayServerAnswerBoundMs): it may be asked in a signal handler.
bool ConnectionToDisplayServerClosed(const DisplayServerSockets& server, int descriptorLimit);

// How long a new connection to the display server's host may take before it counts as not
// taken.
inline constexpr int kDisplayServerAnswerBoundMs = 500;

// The bound of the process's descriptor numbers, for the above.
int DescriptorLimit();

} // namespace platform
