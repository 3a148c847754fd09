#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

namespace platform {

// Where an X display name (DISPLAY) leads, as the X library itself reads it (xcb_parse_display):
// ":1", ":1.0", "unix:1", "unix/:1", "localhost:1", "tcp/localhost:1", ":0001" and every other
// form it accepts. A name it does not accept (no colon, no number, ...) has none. Its number is
// the X library's too: one too long for it wraps (10000 nines are display -1, a socket no
// server has).
struct X11DisplayAddress {
    std::string host; // empty or "unix": the local server, on its local socket
    int display = 0;
    int screen = 0;

    bool IsLocal() const { return host.empty() || host == "unix"; }
};
std::optional<X11DisplayAddress> ParseX11DisplayName(const QByteArray& name);

// A local socket address with the length to connect to or compare with.
struct LocalSocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The local sockets a local X server of display number `display` listens on, the way the X
// library tries them: the abstract socket first, then the one in the file system. Every path is
// built with a length check: one that does not fit is left out.
std::vector<LocalSocketAddress> X11LocalSocketAddresses(int display);

// A socket address for a path (abstract: in the abstract namespace), or none when it does not
// fit into sockaddr_un.
std::optional<LocalSocketAddress> LocalSocketAddressOf(const std::string& path, bool abstract);

} // namespace platform
