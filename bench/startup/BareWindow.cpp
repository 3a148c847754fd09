// The yardstick for the start-up benchmark: a bare Qt Widgets window of the same size, at the
// same place and with the same caption as Quindrel's window, showing nothing inside.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quindrel V1.0"));
    window.resize(195, 123);
    window.move(349, 236);
    window.show();
    return QApplication::exec();
}
