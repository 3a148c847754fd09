#pragma once

#include "X11DisplayName.h"

#include <QByteArray>
#include <array>

namespace platform {

// The addresses the display server of the environment listens on, made before they are needed,
// so that a signal handler can compare the program's connections with them: the local sockets
// of an X display (DISPLAY) or of a Wayland display (WAYLAND_DISPLAY in XDG_RUNTIME_DIR), or the
// TCP port of an X display on a host.
struct DisplayServerSockets {
    std::array<LocalSocketAddress, 2> local{};
    int localCount = 0;
    int tcpPort = 0; // 0: none
};

// From an X display name as the X library reads it; none for a name it does not accept.
DisplayServerSockets X11DisplayServerSockets(const QByteArray& displayName);
// From WAYLAND_DISPLAY (a name in `runtimeDir`, or an absolute path; empty: "wayland-0").
DisplayServerSockets WaylandDisplayServerSockets(const QByteArray& waylandDisplay,
                                                 const QByteArray& runtimeDir);

// Whether one of the process's sockets (those /proc/self/fd lists, or without it every
// descriptor below `descriptorLimit`) is connected to the display server and was closed from the
// server's side: the server ended, or it closed this client's connection (xkill). Only
// async-signal-safe calls: it may be asked in a signal handler.
bool ConnectionToDisplayServerClosed(const DisplayServerSockets& server, int descriptorLimit);

// The bound of the process's descriptor numbers, for the above.
int DescriptorLimit();

} // namespace platform
