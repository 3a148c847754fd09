// A window that stays when the window manager asks it to close, and ends with status 0 on
// SIGTERM as the program does: tools/memcheck-window.sh must take it for a failure.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include <csignal>

namespace {

volatile std::sig_atomic_t terminationAsked = 0;

class CloseRefusingWindow : public QLabel {
public:
    CloseRefusingWindow() : QLabel(QStringLiteral("Stays open")) {
        QFont bigger = font();
        bigger.setPointSize(24);
        setFont(bigger);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, [](int) { terminationAsked = 1; });
    QApplication application(argc, argv);
    CloseRefusingWindow window;
    window.show();
    // Ends through the event loop, so that everything is freed as at a normal end; exit, as quit
    // would first ask the window to close.
    QTimer termination;
    QObject::connect(&termination, &QTimer::timeout, &application, [] {
        if (terminationAsked)
            QCoreApplication::exit(0);
    });
    termination.start(50);
    return application.exec();
}
