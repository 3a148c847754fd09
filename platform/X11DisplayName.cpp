#include "X11DisplayName.h"

#include <cstddef>
#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {

std::optional<X11DisplayAddress> ParseX11DisplayName(const QByteArray& name) {
    // An empty name would make the X library read DISPLAY instead; a name with a NUL byte is
    // not the one the X library would see.
    if (name.isEmpty() || name.contains('\0')) {
        return std::nullopt;
    }
    char* host = nullptr;
    X11DisplayAddress address;
    if (xcb_parse_display(name.constData(), &host, &address.display, &address.screen) == 0) {
        return std::nullopt;
    }
    address.host = host != nullptr ? host : "";
    std::free(host);
    return address;
}

std::optional<LocalSocketAddress> LocalSocketAddressOf(const std::string& path, bool abstract) {
    LocalSocketAddress socket;
    // A path in the file system ends with a NUL byte, an abstract name starts with one.
    if (path.empty() || path.size() + 1 > sizeof socket.address.sun_path) {
        return std::nullopt;
    }
    socket.address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    path.copy(socket.address.sun_path + offset, path.size());
    socket.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                           (abstract ? 0 : 1));
    return socket;
}

std::vector<LocalSocketAddress> X11LocalSocketAddresses(int display) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    std::vector<LocalSocketAddress> addresses;
    for (const bool abstract : {true, false}) {
        if (auto socket = LocalSocketAddressOf(path, abstract)) {
            addresses.push_back(*socket);
        }
    }
    return addresses;
}

} // namespace platform
