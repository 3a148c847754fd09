#include "StandardClasses.h"

#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TRadioButton.h"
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
