// Two boxes in one window for a script that composes text with a real input method and then
// uses the mouse: the toolkit's QLineEdit above, our SingleLineEdit below. Both start with the
// text "11 222", the caret at its end; the primary selection holds "77". The double-click time
// never runs out.
//
// The script asks through standard input, one command a line, and reads one line back:
//   where toolkit|ours   "X Y W H", the box's place on the screen
//   state toolkit|ours   "exposed|focus|text|preedit|selected": exposed and focus are 0 or 1,
//                        preedit is the composition the input method shows in the box
//   caret toolkit|ours   the caret's position in the box's text
//   menu toolkit|ours    1 while a context menu (a popup) is open, else 0
// The boxes' text at the start is the program's argument, "11 222" without one.
// End of input ends the program with status 0. An unknown command answers "error ..." and
// the program goes on. Every key, mouse button, focus and input-method event a box gets is
// written to standard error, for the script's report of a failed case.
#include "DoubleClickTime.h"
#include "lineedit/SingleLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <iostream>
#include <string>
#include <thread>

namespace {

// Keeps the composition each box was last shown (the input method sends it whole each time), and
// writes what reaches the boxes to standard error, one line an event with the milliseconds since
// the start, so that a failed run of the script shows what the input method and the mouse did.
class CompositionWatch : public QObject {
public:
    using QObject::QObject;
    QString Shown(const QObject* box) const { return box == toolkit_ ? toolkitShown_ : oursShown_; }
    void Watch(QObject* toolkit, QObject* ours) {
        toolkit_ = toolkit;
        toolkit->installEventFilter(this);
        ours->installEventFilter(this);
        clock_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString what = Describe(event);
        if (!what.isEmpty()) {
            std::cerr << clock_.elapsed() << " ms " << (watched == toolkit_ ? "toolkit" : "ours")
                      << ' ' << what.toStdString() << std::endl;
        }
        if (event->type() == QEvent::InputMethod) {
            const QString preedit = static_cast<QInputMethodEvent*>(event)->preeditString();
            (watched == toolkit_ ? toolkitShown_ : oursShown_) = preedit;
        }
        return false;
    }

private:
    static QString Describe(QEvent* event) {
        switch (event->type()) {
        case QEvent::FocusIn:
            return QStringLiteral("focus in");
        case QEvent::FocusOut:
            return QStringLiteral("focus out");
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            return QStringLiteral("key %1 0x%2 text '%3' modifiers 0x%4%5")
                .arg(event->type() == QEvent::KeyPress ? u"press" : u"release")
                .arg(key->key(), 0, 16)
                .arg(key->text())
                .arg(key->modifiers().toInt(), 0, 16)
                .arg(key->isAutoRepeat() ? u" repeat" : u"");
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const char* kind = event->type() == QEvent::MouseButtonPress     ? "press"
                               : event->type() == QEvent::MouseButtonRelease ? "release"
                                                                             : "double click";
            return QStringLiteral("mouse %1 button %2 at %3,%4 modifiers 0x%5")
                .arg(QLatin1StringView(kind))
                .arg(mouse->button())
                .arg(mouse->position().x())
                .arg(mouse->position().y())
                .arg(mouse->modifiers().toInt(), 0, 16);
        }
        case QEvent::InputMethod: {
            const auto* method = static_cast<QInputMethodEvent*>(event);
            return QStringLiteral("input method preedit '%1' commit '%2' replace %3,%4")
                .arg(method->preeditString(), method->commitString())
                .arg(method->replacementStart())
                .arg(method->replacementLength());
        }
        default:
            return {};
        }
    }

    QObject* toolkit_ = nullptr;
    QString toolkitShown_;
    QString oursShown_;
    QElapsedTimer clock_;
};

QString Answer(const QString& command, QWidget& window, QLineEdit& toolkit,
               lineedit::SingleLineEdit& ours, const CompositionWatch& watch) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 2 || (words[1] != u"toolkit" && words[1] != u"ours")) {
        return QStringLiteral("error unknown command: ") + command;
    }
    QWidget* box = words[1] == u"toolkit" ? static_cast<QWidget*>(&toolkit) : &ours;
    if (words[0] == u"where") {
        const QPoint at = box->mapToGlobal(QPoint(0, 0));
        return QStringLiteral("%1 %2 %3 %4")
            .arg(at.x())
            .arg(at.y())
            .arg(box->width())
            .arg(box->height());
    }
    if (words[0] == u"caret") {
        return QString::number(box == &toolkit ? toolkit.cursorPosition() : ours.cursorPosition());
    }
    if (words[0] == u"menu") {
        return QApplication::activePopupWidget() != nullptr ? QStringLiteral("1")
                                                            : QStringLiteral("0");
    }
    if (words[0] == u"state") {
        const bool exposed = window.windowHandle() != nullptr && window.windowHandle()->isExposed();
        const QString text = box == &toolkit ? toolkit.text() : ours.text();
        const QString selected = box == &toolkit ? toolkit.selectedText() : ours.selectedText();
        return QStringList{exposed ? QStringLiteral("1") : QStringLiteral("0"),
                           box->hasFocus() ? QStringLiteral("1") : QStringLiteral("0"), text,
                           watch.Shown(box), selected}
            .join(u'|');
    }
    return QStringLiteral("error unknown command: ") + command;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The two clicks of a double click count as one whatever the load of the machine; the
    // script's other clicks are far apart on the screen, so they never make one.
    lineedit_test::UseLongDoubleClickInterval();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Input method boxes"));
    auto* layout = new QVBoxLayout(&window);
    auto* toolkit = new QLineEdit(&window);
    auto* ours = new lineedit::SingleLineEdit(&window);
    for (QWidget* box : {static_cast<QWidget*>(toolkit), static_cast<QWidget*>(ours)}) {
        box->setFixedWidth(300);
        layout->addWidget(box);
    }
    const QString startText = QApplication::arguments().value(1, QStringLiteral("11 222"));
    toolkit->setText(startText);
    ours->setText(startText);
    CompositionWatch watch;
    watch.Watch(toolkit, ours);
    QGuiApplication::clipboard()->setText(QStringLiteral("77"), QClipboard::Selection);
    window.show();

    // Standard input is read on a thread of its own; each line is answered on the main thread.
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString command = QString::fromStdString(line);
            QMetaObject::invokeMethod(
                &application,
                [&, command] {
                    std::cout << Answer(command, window, *toolkit, *ours, watch).toStdString()
                              << std::endl;
                },
                Qt::BlockingQueuedConnection);
        }
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    // The reader may still wait for a line when the window closes; the program ends without it.
    reader.detach();
    return QApplication::exec();
}
