// The main of every widget test program: the toolkit's application, on Qt's offscreen platform
// unless the test entry asks for another (the X primary selection needs a real X server), and
// without the desktop's input method, then the program's own setup (see WidgetTestProgram.h),
// then the tests.
#include "WidgetTestProgram.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A desktop session names its input method (QT_IM_MODULE=fcitx or ibus), whose plugin would
    // then take the compositions the tests make up (fcitx5's crashes on a click in one when its
    // daemon is not there). The tests make their own input method events, on every machine.
    qunsetenv("QT_IM_MODULE");
    QApplication application(argc, argv);
    const std::shared_ptr<void> program = widget_test::PrepareProgram();
    return RUN_ALL_TESTS();
}
