// Closes the connection of the X server's next client from the server's side, as xkill does.
//
// usage: close_x_client (DISPLAY names the server)
//
// Connects to the X server before the client to close does, so that it has no connection of its
// own to make at the moment it acts, and says "ready" on standard output. The next client to
// connect gets the next client number, whose resource numbers follow this connection's. On a
// line on standard input it asks the server to close that client (KillClient, xkill's request)
// and asks again until that client has connected; then it says "closed" and ends.
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "close_x_client: cannot connect to the X server\n");
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Client numbers sit above the resource mask: the next client's resources start there.
    const uint32_t nextClient = setup->resource_id_base + setup->resource_id_mask + 1;
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr) {
        return 1;
    }
    for (;;) {
        xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_kill_client_checked(connection, nextClient));
        if (error == nullptr) {
            break;
        }
        std::free(error);
        if (xcb_connection_has_error(connection) != 0) {
            std::fprintf(stderr, "close_x_client: lost the X server\n");
            return 1;
        }
        // Not connected yet: asked again a millisecond later.
        ::poll(nullptr, 0, 1);
    }
    std::printf("closed\n");
    std::fflush(stdout);
    xcb_disconnect(connection);
    return 0;
}
