#include "StandardClasses.h"

#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TRadioButton.h"
#include "forms/stored/ClassRegistry.h"

namespace controls {

void RegisterStandardClasses() {
    forms::RegisterComponentClass(QStringLiteral("TLabel"),
                                  [](QWidget* p) { return new TLabel(p); });
    forms::RegisterComponentClass(QStringLiteral("TEdit"), [](QWidget* p) { return new TEdit(p); });
    forms::RegisterComponentClass(QStringLiteral("TRadioButton"),
                                  [](QWidget* p) { return new TRadioButton(p); });
    forms::RegisterComponentClass(QStringLiteral("TBitBtn"),
                                  [](QWidget* p) { return new TBitBtn(p); });
}

} // namespace controls
