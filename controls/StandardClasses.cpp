/*
 * Ties four class names to factories that capture nothing: registering builds no control, and each
 * call of a factory returns a new one, constructed with the widget it is given.
 */
#include "controls/StandardClasses.h"

#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "controls/TLabel.h"
#include "controls/TRadioButton.h"
#include "forms/ClassRegistry.h"

namespace controls {

void RegisterStandardClasses(forms::ClassRegistry& classes) {
    classes.Register(QStringLiteral("TLabel"), [](QWidget* p) { return new TLabel(p); });
    classes.Register(QStringLiteral("TEdit"), [](QWidget* p) { return new TEdit(p); });
    classes.Register(QStringLiteral("TRadioButton"),
                     [](QWidget* p) { return new TRadioButton(p); });
    classes.Register(QStringLiteral("TBitBtn"), [](QWidget* p) { return new TBitBtn(p); });
}

} // namespace controls
