// The display connection on a real X server (run by on_x11_server.sh): the X library's I/O
// error handler is the program's while the display is watched and put back when the loop ends.
#include "platform/DisplayConnection.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

#include <X11/Xlib.h>

namespace {

int HandlerBeforeTheProgram(Display*) {
    return 0;
}

XIOErrorHandler CurrentHandler() {
    const XIOErrorHandler current = XSetIOErrorHandler(nullptr);
    XSetIOErrorHandler(current);
    return current;
}

TEST(DisplayConnection, TheXLibrarysIOErrorHandlerIsPutBackWhenTheLoopEnds) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    XSetIOErrorHandler(HandlerBeforeTheProgram);
    int argc = 1;
    char name[] = "display_connection_test";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> application =
        platform::OpenDisplay([&] { return std::make_unique<QGuiApplication>(argc, argv); });
    ASSERT_NE(application, nullptr);
    // The toolkit sets a handler of its own when it opens its display; the program's replaces
    // whichever was there.
    const XIOErrorHandler whileWatched = CurrentHandler();
    EXPECT_NE(whileWatched, &HandlerBeforeTheProgram);
    platform::EndLoopOnDisplay();
    const XIOErrorHandler afterTheLoop = CurrentHandler();
    EXPECT_NE(afterTheLoop, whileWatched);
    EXPECT_NE(afterTheLoop, nullptr);
    application.reset();
}

} // namespace
