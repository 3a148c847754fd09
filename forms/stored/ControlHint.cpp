/*
 * Keeps hint settings as properties on the widget itself and works out from them, and from those
 * of its parents, which hint applies. The setters and HintOf share the three keys.
 */
#include "ControlHint.h"

#include <QVariant>
#include <QWidget>

namespace forms {

namespace {
constexpr const char* hintKey = "forms_Hint";
constexpr const char* showHintKey = "forms_ShowHint";
constexpr const char* parentShowHintKey = "forms_ParentShowHint";

bool ShowHintInEffect(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant parentShowHint = w->property(parentShowHintKey);
        const QVariant showHint = w->property(showHintKey);
        // The nearest widget that does not defer to its parent decides. ParentShowHint = True
        // passes the question up even if ShowHint is stored, and so does a widget with neither
        // setting.
        if (parentShowHint.isValid() && !parentShowHint.toBool()) {
            return showHint.toBool();
        }
        if (!parentShowHint.isValid() && showHint.isValid()) {
            // A stored ShowHint turns ParentShowHint off.
            return showHint.toBool();
        }
    }
    // No widget up to the window decided, so hints are off.
    return false;
}
} // namespace

QString HintOf(const QWidget* w) {
    if (!w) {
        return {};
    }
    const QString hint = w->property(hintKey).toString();
    if (hint.isEmpty() || !ShowHintInEffect(w)) {
        return {};
    }
    return hint;
}

void SetStoredHint(QWidget* w, const QString& hint) {
    w->setProperty(hintKey, hint);
}

void SetStoredShowHint(QWidget* w, bool showHint) {
    w->setProperty(showHintKey, showHint);
}

void SetStoredParentShowHint(QWidget* w, bool parentShowHint) {
    w->setProperty(parentShowHintKey, parentShowHint);
}

} // namespace forms
