// Asks the X protocol library whether it accepts an X display name, and how it reads it.
//
// usage: xcb_display_name NAME
//
// Prints "HOST DISPLAY SCREEN" (HOST "-" for the local server) and ends with status 0 when
// xcb_parse_display accepts NAME; ends with status 1 when it does not. The tests ask this
// rather than hold one release's answer (libxcb 1.17 no longer takes "unix:N").
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xcb_display_name NAME\n");
        return 2;
    }
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(argv[1], &host, &display, &screen) == 0) {
        return 1;
    }
    std::printf("%s %d %d\n", host != nullptr && host[0] != '\0' ? host : "-", display, screen);
    std::free(host);
    return 0;
}
