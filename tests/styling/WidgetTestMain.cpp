#include "forms/TApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need the toolkit's application object and the program's (the hint component
// sets its delays there); they draw headless.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    forms::TApplication applicationObject;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
