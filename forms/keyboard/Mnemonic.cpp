#include "Mnemonic.h"

#include "FocusOrder.h"
#include "forms/StoredProperties.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVariant>

namespace forms {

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

} // namespace forms
