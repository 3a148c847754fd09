/*
 * Keeps layout settings on the widgets themselves as Qt dynamic properties, so they live and die
 * with the widget. Each setter writes one value under a fixed key, and its getter tells a value
 * never stored (an invalid QVariant) from a stored one. HintOf combines three of these settings,
 * looking up through the parents.
 */
#include "forms/StoredProperties.h"

#include <QVariant>
#include <QWidget>

namespace forms {

namespace {
constexpr const char* storedKey = "forms_Stored";
constexpr const char* anchorsKey = "forms_Anchors";
constexpr const char* tabOrderKey = "forms_TabOrder";
constexpr const char* tabStopKey = "forms_TabStop";
} // namespace

void MarkStoredControl(QWidget* control) {
    control->setProperty(storedKey, true);
}

bool IsStoredControl(const QWidget* control) {
    return control->property(storedKey).toBool();
}

void SetStoredAnchors(QWidget* control, const QStringList& anchors) {
    control->setProperty(anchorsKey, anchors);
}

// An empty list that was stored is valid and comes back empty; only a missing one gives the
// default.
QStringList StoredAnchors(const QWidget* control) {
    const QVariant anchors = control->property(anchorsKey);
    return anchors.isValid() ? anchors.toStringList()
                             : QStringList{QStringLiteral("akLeft"), QStringLiteral("akTop")};
}

void SetStoredTabOrder(QWidget* control, int tabOrder) {
    control->setProperty(tabOrderKey, tabOrder);
}

int StoredTabOrder(const QWidget* control) {
    const QVariant order = control->property(tabOrderKey);
    return order.isValid() ? order.toInt() : -1;
}

void SetStoredTabStop(QWidget* control, bool tabStop) {
    control->setProperty(tabStopKey, tabStop);
}

bool StoredTabStop(const QWidget* control) {
    const QVariant tabStop = control->property(tabStopKey);
    // TabFocus is one bit of the policy: StrongFocus contains it and gives true, ClickFocus does
    // not.
    return tabStop.isValid() ? tabStop.toBool()
                             : (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

namespace {
constexpr const char* hintKey = "forms_Hint";
constexpr const char* showHintKey = "forms_ShowHint";
constexpr const char* parentShowHintKey = "forms_ParentShowHint";

// Climbs from the widget until one decides. A button with nothing stored, on a panel with only
// ShowHint true stored, gives true.
bool ShowHintInEffect(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant parentShowHint = w->property(parentShowHintKey);
        const QVariant showHint = w->property(showHintKey);
        // ParentShowHint stored as false ends the climb here; a ShowHint never stored then counts
        // as false. Stored as true, it skips this widget's own ShowHint.
        if (parentShowHint.isValid() && !parentShowHint.toBool()) {
            return showHint.toBool();
        }
        if (!parentShowHint.isValid() && showHint.isValid()) {
            // A stored ShowHint turns ParentShowHint off.
            return showHint.toBool();
        }
    }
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
