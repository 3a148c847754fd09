/*
 * Matches a property name against those that stored controls share and applies the value. The four
 * places are only collected in geometry, and one that no line stores stays empty, so the caller
 * can place the control in a single step after reading its lines. The other values go straight to
 * the widget's stored properties.
 */
#include "CommonProperties.h"

#include "LayoutValues.h"
#include "forms/StoredProperties.h"

namespace forms {

bool ApplyCommonProperty(QWidget* widget, const PropertyLine& p, bool isForm,
                         StoredGeometry& geometry, const QString& layout) {
    const QString& name = p.name;
    if (name == QStringLiteral("Left")) {
        geometry.left = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Top")) {
        geometry.top = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Width")) {
        geometry.width = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Height")) {
        geometry.height = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Hint")) {
        SetStoredHint(widget, TextValue(p, layout));
    } else if (name == QStringLiteral("ShowHint")) {
        SetStoredShowHint(widget, BooleanValue(p, layout));
    } else if (name == QStringLiteral("ParentShowHint")) {
        SetStoredParentShowHint(widget, BooleanValue(p, layout));
    } else if (name == QStringLiteral("TabOrder") && !isForm) {
        SetStoredTabOrder(widget, IntegerValue(p, layout));
    } else if (name == QStringLiteral("TabStop") && !isForm) {
        SetStoredTabStop(widget, BooleanValue(p, layout));
    } else if (name == QStringLiteral("Anchors") && !isForm) {
        SetStoredAnchors(widget, SetValue(p, layout));
    } else {
        // The form's own TabOrder, TabStop and Anchors end here too; the caller then tries the
        // name as a class property.
        return false;
    }
    return true;
}

} // namespace forms
