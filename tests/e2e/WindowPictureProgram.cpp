// The window program's start up to its shown window, on the platform the environment names:
// saves the window's picture to the file named by the first argument, and prints the layout
// direction and the words the toolkit's translations give the edit menu's "Undo".
#include "forms/TApplication.h"
#include "mainwindow/ConverterStart.h"
#include "mainwindow/UnitWd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_picture_program PICTURE.png\n");
        return 2;
    }
    try {
        forms::TApplication application;
        application.Initialize();
        mainwindow::CreateConverterWindow(application);
        mainwindow::Form1->show();
        QCoreApplication::processEvents();
        if (!mainwindow::Form1->grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "cannot save %s\n", argv[1]);
            return 2;
        }
        std::printf("%s\n%s\n",
                    QGuiApplication::layoutDirection() == Qt::LeftToRight ? "left to right"
                                                                          : "right to left",
                    qPrintable(QCoreApplication::translate("QLineEdit", "&Undo")));
    } catch (const forms::StartFailure& failure) {
        return failure.status;
    }
    return 0;
}
