// The main of the edit control's widget tests: a bare application with the control's
// accessibility interface, offscreen unless the test entry asks for another platform (the X
// primary selection needs a real X server).
#include "lineedit/SingleLineEdit.h"
#include "lineedit/SingleLineEditAccessible.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
QAccessibleInterface* EditAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("lineedit::SingleLineEdit")) {
        return new lineedit::SingleLineEditAccessible(
            static_cast<lineedit::SingleLineEdit*>(object));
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
    return RUN_ALL_TESTS();
}
