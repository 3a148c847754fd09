#include "styling/RegisterStyling.h"

#include "forms/stored/ClassRegistry.h"
#include "styling/FlatGroupBoxAccessible.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TFlatHint.h"
#include "styling/TXPMenu.h"

#include <QWidget>

namespace styling {

void RegisterStylingClasses() {
    forms::RegisterComponentClass("TFlatGroupBox",
                                  [](QWidget* parent) { return new TFlatGroupBox(parent); });
    forms::RegisterComponentClass("TXPMenu", [](QWidget* parent) { return new TXPMenu(parent); });
    forms::RegisterComponentClass("TFlatHint",
                                  [](QWidget* parent) { return new TFlatHint(parent); });
    InstallFlatGroupBoxAccessible();
}

} // namespace styling
