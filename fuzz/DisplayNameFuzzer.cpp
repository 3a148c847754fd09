// libFuzzer target: reads any text as an X display name (DISPLAY) and as a Wayland display name
// (WAYLAND_DISPLAY) the way the program does, and checks that every socket address made from it
// fits its structure and names the display the X library reads from the text.

#include "ReplayTokens.h"
#include "platform/DisplayServerSockets.h"
#include "platform/X11DisplayName.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The text is percent-encoded so that zero bytes and control characters show in the message. The
// abort is what makes the fuzzer record the input as a failure.
void Fail(const char* what, const QByteArray& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toPercentEncoding().constData());
    std::abort();
}

void CheckFits(const platform::LocalSocketAddress& socket, const QByteArray& text) {
    // The length counts from the start of the structure, so it must pass the offset of sun_path
    // for the address to hold any name at all.
    const size_t start = offsetof(sockaddr_un, sun_path);
    if (socket.address.sun_family != AF_UNIX || socket.length <= start ||
        socket.length > sizeof(sockaddr_un)) {
        Fail("a socket address that does not fit", text);
    }
}

void CheckX11(const QByteArray& text) {
    const std::optional<platform::X11DisplayAddress> address = platform::ParseX11DisplayName(text);
    const platform::DisplayServerSockets server = platform::X11DisplayServerSockets(text);
    if (!address) {
        // A rejected name must yield neither local sockets nor a port, and there is then no
        // display number to compare with.
        if (server.localCount != 0 || server.tcpPort != 0) {
            Fail("sockets for a name the X library does not accept", text);
        }
        return;
    }
    // Display 54, for example, must give a path that starts with /tmp/.X11-unix/X54.
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(address->display);
    for (const platform::LocalSocketAddress& socket :
         platform::X11LocalSocketAddresses(address->display)) {
        CheckFits(socket, text);
        // An abstract socket name begins with a zero byte. Skipping it lets both kinds of address
        // be compared with the same path.
        const char* name = socket.address.sun_path[0] == '\0' ? socket.address.sun_path + 1
                                                              : socket.address.sun_path;
        // The length is given outright because an abstract name need not end in a zero byte.
        if (std::string(name, path.size()) != path) {
            Fail("a socket of another display", text);
        }
    }
    // Local sockets must be there exactly when the name is local. A port of 0 means no TCP;
    // otherwise display 1 must give 6001.
    if (address->IsLocal() != (server.localCount > 0) ||
        (server.tcpPort != 0 && server.tcpPort != 6000 + address->display)) {
        Fail("the sockets do not follow the name", text);
    }
}

void CheckWayland(const QByteArray& text) {
    // The runtime directory is a fixed argument, so the input text is what varies between runs.
    const platform::DisplayServerSockets server =
        platform::WaylandDisplayServerSockets(text, "/run/user/1000");
    for (int i = 0; i < server.localCount; ++i) {
        CheckFits(server.local[static_cast<size_t>(i)], text);
    }
    if (server.tcpPort != 0) {
        Fail("a Wayland display on a TCP port", text);
    }
}

} // namespace

std::vector<std::string> ReplayTokens() {
    // The long numbers try the limits of integer parsing: 2147483647 is the largest signed 32-bit
    // value and 4294967296 is one past the largest unsigned one. The zero byte is built by count,
    // since a plain literal would end at it.
    return {":",
            "0",
            "1",
            "54",
            "000000",
            "99999999999",
            ".",
            "/",
            "unix",
            "tcp",
            "inet",
            "::",
            "[::1]",
            "localhost",
            "+",
            "-",
            std::string(1, '\0'),
            " ",
            "%",
            "wayland-0",
            "/tmp/.X11-unix/X",
            "2147483647",
            "4294967296"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckX11(text);
    CheckWayland(text);
    return 0;
}
