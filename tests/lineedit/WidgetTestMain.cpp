// The main of the edit control's widget tests: a bare application with the control's
// accessibility interface, offscreen unless the test entry asks for another platform (the X
// primary selection needs a real X server), with a double-click time that never runs out
// unless a test ends it.
#include "DoubleClickTime.h"
#include "lineedit/SingleLineEdit.h"
#include "lineedit/SingleLineEditAccessible.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
QAccessibleInterface* EditAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("forms::SingleLineEdit")) {
        return new forms::SingleLineEditAccessible(static_cast<forms::SingleLineEdit*>(object));
    }
    return nullptr;
}
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QAccessible::installFactory(EditAccessible);
    lineedit_test::UseLongDoubleClickInterval();
    return RUN_ALL_TESTS();
}
