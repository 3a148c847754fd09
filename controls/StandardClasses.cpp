#include "StandardClasses.h"

#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TRadioButton.h"
#include "forms/stored/ClassRegistry.h"

namespace forms {

void RegisterStandardClasses() {
    RegisterComponentClass(QStringLiteral("TLabel"), [](QWidget* p) { return new TLabel(p); });
    RegisterComponentClass(QStringLiteral("TEdit"), [](QWidget* p) { return new TEdit(p); });
    RegisterComponentClass(QStringLiteral("TRadioButton"),
                           [](QWidget* p) { return new TRadioButton(p); });
    RegisterComponentClass(QStringLiteral("TBitBtn"), [](QWidget* p) { return new TBitBtn(p); });
}

} // namespace forms
