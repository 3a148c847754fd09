#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <qwindowdefs.h>

namespace platform {

// The names that taskbars show for the program's windows, under X11; on other platforms it
// does nothing. It keeps the X server's numbers (atoms) for the names of the properties it
// sets, those of one display connection; the application object owns it.
class TaskbarNames {
public:
    TaskbarNames();
    ~TaskbarNames();
    TaskbarNames(const TaskbarNames&) = delete;
    TaskbarNames& operator=(const TaskbarNames&) = delete;

    // Asks the X server for the atoms Set needs, without waiting for the answers: they
    // arrive while the program builds its window, and setting the names then costs no wait
    // for the server.
    void RequestAtoms();

    // Gives a top-level window (its native id, QWidget::winId) the application title as the
    // name that taskbars, window lists and the iconified window show (_NET_WM_ICON_NAME and
    // WM_ICON_NAME), and the class hint WM_CLASS "quindrel", "Quindrel", and the application's
    // desktop entry (QGuiApplication::desktopFileName) as _KDE_NET_WM_DESKTOP_FILE and
    // _GTK_APPLICATION_ID. Its title bar keeps the window's own caption.
    void Set(WId window, const QString& title);

private:
    struct Atoms;
    std::unique_ptr<Atoms> atoms_;
    // Ends the watch on the toolkit's application object when this goes first.
    QObject watch_;
};

} // namespace platform
