// The main of the edit control's widget tests: a bare application, offscreen unless the test
// entry asks for another platform (the X primary selection needs a real X server), with a
// double-click time that never runs out unless a test ends it. The control installs its own
// accessibility interface.
#include "DoubleClickTime.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    lineedit_test::UseLongDoubleClickInterval();
    return RUN_ALL_TESTS();
}
