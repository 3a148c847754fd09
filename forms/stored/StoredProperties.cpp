/*
 * Keeps each setting as a dynamic property on the widget itself, under a key of its own, so no
 * separate table has to follow the widget's lifetime. Setters overwrite the value; getters read it
 * back, and where a setting was never stored the invalid QVariant leads to a default.
 */
#include "StoredProperties.h"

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

QStringList StoredAnchors(const QWidget* control) {
    const QVariant anchors = control->property(anchorsKey);
    // A stored empty list stays empty; the default is for a missing property.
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
    // The TabFocus bit is also part of StrongFocus and WheelFocus, so those count too; ClickFocus
    // alone does not.
    return tabStop.isValid() ? tabStop.toBool()
                             : (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace forms
