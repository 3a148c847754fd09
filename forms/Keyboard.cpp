#include "forms/Keyboard.h"

#include "forms/StoredProperties.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

namespace forms {

QList<QWidget*> StoredChildren(QWidget* parent) {
    QList<QWidget*> controls;
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && IsStoredControl(control)) {
            controls.append(control);
        }
    }
    return controls;
}

namespace {
void AppendInTabOrder(QWidget* parent, QList<QWidget*>& list) {
    // By tab order; controls without one (labels) never take the focus and go last. Controls
    // of the same order keep the order of their creation: the position breaks the tie, so a
    // plain sort gives the order a stable sort would.
    struct Place {
        int order;
        qsizetype position;
        QWidget* control;
    };
    const QList<QWidget*> children = StoredChildren(parent);
    std::vector<Place> places;
    places.reserve(static_cast<std::size_t>(children.size()));
    for (qsizetype i = 0; i < children.size(); ++i) {
        const int order = StoredTabOrder(children[i]);
        places.push_back({order < 0 ? INT_MAX : order, i, children[i]});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.order, a.position) < std::tie(b.order, b.position);
    });
    for (const Place& place : places) {
        QWidget* control = place.control;
        list.append(control);
        AppendInTabOrder(control, list);
    }
}
} // namespace

QList<QWidget*> TabOrderList(QWidget* clientArea) {
    QList<QWidget*> list;
    AppendInTabOrder(clientArea, list);
    return list;
}

bool CanFocus(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

QWidget* FindNextControl(QWidget* clientArea, QWidget* current, bool forward, bool checkTabStop,
                         bool sameParent) {
    const QList<QWidget*> list = TabOrderList(clientArea);
    if (list.isEmpty()) {
        return nullptr;
    }
    const qsizetype count = list.size();
    qsizetype start = list.indexOf(current);
    if (start < 0) {
        start = forward ? count - 1 : 0;
    }
    qsizetype i = start;
    for (qsizetype step = 0; step < count; ++step) {
        i = (i + (forward ? 1 : count - 1)) % count;
        if (list[i] == current) {
            break;
        }
        QWidget* candidate = list[i];
        if (sameParent && current && candidate->parentWidget() != current->parentWidget()) {
            continue;
        }
        if (CanFocus(candidate) && (!checkTabStop || StoredTabStop(candidate))) {
            return candidate;
        }
    }
    return nullptr;
}

QChar MnemonicLetter(const QString& caption) {
    QChar letter;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&')) {
                letter = caption[i + 1];
            }
            ++i; // "&&" is a literal ampersand; the character after a single "&" is taken
        }
    }
    return letter;
}

QString ShownCaption(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && ++i == caption.size()) {
            break;
        }
        shown += caption[i];
    }
    return shown;
}

bool IsMnemonic(QChar typed, const QString& caption) {
    const QChar letter = MnemonicLetter(caption);
    return !letter.isNull() && letter.toUpper() == typed.toUpper();
}

namespace {

// A label's caption is its stored Caption, "&" and all; its focus target is its buddy.
bool LabelAccepts(QLabel* label, QChar typed) {
    QWidget* target = label->buddy();
    if (!IsMnemonic(typed, label->property("Caption").toString()) || !target || !CanFocus(target)) {
        return false;
    }
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// A control other than a label: true when it took the mnemonic; its own controls are
// offered it when it did not.
bool ControlAccepts(QWidget* control, QChar typed) {
    if (control->metaObject()->indexOfMethod("AcceptMnemonic(QChar)") >= 0) {
        bool accepted = false;
        QMetaObject::invokeMethod(control, "AcceptMnemonic", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, accepted), Q_ARG(QChar, typed));
        if (accepted) {
            return true;
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (IsMnemonic(typed, button->property("Caption").toString()) && CanFocus(button)) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    }
    return OfferMnemonic(control, typed);
}

} // namespace

bool OfferMnemonic(QWidget* parent, QChar typed) {
    const QList<QWidget*> controls = StoredChildren(parent);
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<QLabel*>(control); label && LabelAccepts(label, typed)) {
            return true;
        }
    }
    for (QWidget* control : controls) {
        if (!qobject_cast<QLabel*>(control) && ControlAccepts(control, typed)) {
            return true;
        }
    }
    return false;
}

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
