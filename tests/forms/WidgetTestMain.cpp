// The main of the widget tests: the application object on Qt's offscreen platform.
#include "controls/StandardClasses.h"
#include "forms/TApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    forms::TApplication applicationObject;
    applicationObject.Initialize();
    controls::RegisterStandardClasses();
    applicationObject.SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
    return RUN_ALL_TESTS();
}
