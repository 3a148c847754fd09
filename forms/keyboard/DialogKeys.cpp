#include "DialogKeys.h"

#include "FocusOrder.h"
#include "Mnemonic.h"
#include "TypedTextControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace forms {

namespace {

// Controls that take typed characters and use the arrow keys themselves.
bool TakesText(const QWidget* control) {
    return dynamic_cast<const TypedTextControl*>(control) != nullptr;
}

// The character a key with Alt (or without modifiers) stands for as a mnemonic.
QChar MnemonicCharacter(const QKeyEvent* event) {
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return QChar(key);
    }
    const QString text = event->text();
    return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

} // namespace

DialogKeys::DialogKeys(QWidget* window, QWidget* clientArea)
    : QObject(window), window_(window), clientArea_(clientArea) {
    if (qApp) {
        qApp->installEventFilter(this);
    }
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && watched == window_ && !activated_) {
        // The first activation puts the focus on the first tab stop, as if tabbed to.
        activated_ = true;
        if (QWidget* first = FindNextControl(clientArea_, nullptr, true, true, false)) {
            first->setFocus(Qt::TabFocusReason);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* focus = qobject_cast<QWidget*>(watched);
    // The key is handled once, when it is first delivered: to the focused control of this
    // form (or to the form itself when no control has the focus).
    if (!focus || focus->window() != window_ ||
        focus != (QApplication::focusWidget() ? QApplication::focusWidget() : window_)) {
        return false;
    }
    return HandleKey(focus, static_cast<QKeyEvent*>(event));
}

bool DialogKeys::HandleKey(QWidget* focus, QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    QWidget* current = focus == window_ ? nullptr : focus;

    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!ctrl && !alt) {
            const bool forward = key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
            SelectNext(current, forward, true, false,
                       forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (TakesText(focus) || ctrl || alt) {
            return false;
        }
        SelectNext(current, key == Qt::Key_Right || key == Qt::Key_Down, false, true,
                   Qt::TabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (TakesText(focus)) {
            return false; // a typed character for the box's key filter
        }
        if (auto* button = qobject_cast<QPushButton*>(focus);
            button && modifiers == Qt::NoModifier) {
            button->click();
        }
        return true;
    case Qt::Key_Escape:
        return !TakesText(focus);
    default:
        break;
    }

    if (alt && !ctrl) {
        const QChar typed = MnemonicCharacter(event);
        if (!typed.isNull()) {
            OfferMnemonic(clientArea_, typed);
            return true; // Alt with a character never types it
        }
        return false;
    }
    if (!ctrl && !alt && !TakesText(focus)) {
        const QString text = event->text();
        if (text.size() == 1 && text[0].isPrint() && text[0] != QLatin1Char(' ')) {
            OfferMnemonic(clientArea_, text[0]);
            return true; // other characters do nothing here
        }
    }
    return false;
}

void DialogKeys::SelectNext(QWidget* current, bool forward, bool checkTabStop, bool sameParent,
                            Qt::FocusReason reason) {
    QWidget* next = FindNextControl(clientArea_, current, forward, checkTabStop, sameParent);
    if (!next) {
        return;
    }
    next->setFocus(reason);
    // A radio button reached by an arrow key is checked at once, as if clicked.
    if (auto* radio = qobject_cast<QRadioButton*>(next);
        radio && !checkTabStop && !radio->isChecked()) {
        radio->click();
    }
}

} // namespace forms
