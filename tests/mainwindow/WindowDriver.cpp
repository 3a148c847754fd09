/*
 * Turns one text step at a time into simulated input on a real, shown converter window. A step is
 * split at its first colon into an action and an argument; a step that matches no action is read
 * as a key combination. Keys go to the control that has the focus, mouse actions to a control
 * found by its object name. Each step that succeeds ends by closing open popups and handling
 * pending events, so the state getters can be asked right after it. Failures are thrown as
 * std::runtime_error.
 */
#include "WindowDriver.h"

#include "forms/FormReader.h"
#include "lineedit/SingleLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QTest>
#include <stdexcept>

namespace {

// Asks again after each close, since popups can be stacked and closing one makes the next one
// active.
void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

} // namespace

WindowDriver::WindowDriver() : form_(std::make_unique<mainwindow::TForm1>()) {
    forms::ReadStoredLayout(form_.get());
    form_->show();
    form_->activateWindow();
    // Activation arrives from the window system later than the request, and until then no control
    // has the keyboard focus that key steps rely on.
    if (!QTest::qWaitForWindowActive(form_.get())) {
        throw std::runtime_error("the window did not become active");
    }
}

WindowDriver::~WindowDriver() = default;

QWidget* WindowDriver::Control(const QString& name) const {
    // Searches all descendants of the form, not only its direct children.
    auto* control = form_->findChild<QWidget*>(name);
    if (!control) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return control;
}

void WindowDriver::Run(const QString& step) {
    const QString action = step.section(QLatin1Char(':'), 0, 0);
    // Takes everything after the first colon, so "type:a:b" types "a:b".
    const QString argument = step.section(QLatin1Char(':'), 1);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form_.get();
    if (action == QStringLiteral("type")) {
        QTest::keyClicks(focus, argument);
    } else if (action == QStringLiteral("click")) {
        // "click:X" clicks X's centre, "click:X@x,y" the point x, y of X.
        QWidget* control = Control(argument.section(QLatin1Char('@'), 0, 0));
        const QString at = argument.section(QLatin1Char('@'), 1);
        // Without "@" the part is empty and the centre is used; "@84,8" gives the point (84, 8) in
        // the control's own coordinates.
        const QPoint point = at.isEmpty() ? control->rect().center()
                                          : QPoint(at.section(QLatin1Char(','), 0, 0).toInt(),
                                                   at.section(QLatin1Char(','), 1).toInt());
        QTest::mouseClick(control, Qt::LeftButton, {}, point);
    } else if (action == QStringLiteral("rclick")) {
        QTest::mouseClick(Control(argument), Qt::RightButton);
    } else if (action == QStringLiteral("dblclick")) {
        // As the toolkit delivers a double click: press, release, press and double click,
        // release.
        QWidget* control = Control(argument);
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::mouseDClick(control, Qt::LeftButton);
        QTest::mouseRelease(control, Qt::LeftButton);
    } else if (action == QStringLiteral("press")) {
        QTest::mousePress(Control(argument), Qt::LeftButton);
    } else if (action == QStringLiteral("releaseOff")) {
        QWidget* control = Control(argument);
        // Beyond the right edge at half height: for a control of 100 by 30 this is (120, 15).
        const QPoint outside(control->width() + 20, control->height() / 2);
        QTest::mouseMove(control, outside);
        QTest::mouseRelease(control, Qt::LeftButton, {}, outside);
    } else if (action == QStringLiteral("text")) {
        auto* box = qobject_cast<lineedit::SingleLineEdit*>(
            Control(argument.section(QLatin1Char('='), 0, 0)));
        // Only the first "=" separates, so "Edit2=a=b" sets "a=b".
        box->setText(argument.section(QLatin1Char('='), 1));
    } else if (action == QStringLiteral("clipboard")) {
        QApplication::clipboard()->setText(argument);
    } else if (action == QStringLiteral("deactivate")) {
        QWidget other;
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other)) {
            throw std::runtime_error("the other window did not become active");
        }
        other.hide();
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.get())) {
            throw std::runtime_error("the window did not become active again");
        }
    } else {
        const QKeySequence sequence(step);
        // A sequence may hold several combinations, such as "Ctrl+K, Ctrl+C", which count 2; an
        // empty step counts 0. Both are refused.
        if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
            throw std::runtime_error("cannot read the step " + step.toStdString());
        }
        QTest::keyClick(focus, sequence[0].key(), sequence[0].keyboardModifiers());
    }
    ClosePopups();
    // Delivers what the step left queued before the caller looks at the window.
    QCoreApplication::processEvents();
}

QString WindowDriver::FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

QString WindowDriver::SelectedText() const {
    // The cast gives null both when nothing has the focus and when another kind of control has it.
    auto* box = qobject_cast<lineedit::SingleLineEdit*>(QApplication::focusWidget());
    return box ? box->selectedText() : QString();
}

int WindowDriver::CheckedButton() const {
    return form_->RadioButton1->isChecked() ? 1 : form_->RadioButton2->isChecked() ? 2 : 0;
}
