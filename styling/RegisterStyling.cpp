/*
 * Pairs form class names with factory functions, so registering builds no control; each is created
 * when its factory is called with a parent.
 */
#include "styling/RegisterStyling.h"

#include "forms/ClassRegistry.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TFlatHint.h"
#include "styling/TXPMenu.h"

#include <QWidget>

namespace styling {

void RegisterStylingClasses(forms::ClassRegistry& classes) {
    classes.Register("TFlatGroupBox", [](QWidget* parent) { return new TFlatGroupBox(parent); });
    classes.Register("TXPMenu", [](QWidget* parent) { return new TXPMenu(parent); });
    classes.Register("TFlatHint", [](QWidget* parent) { return new TFlatHint(parent); });
    // Done here rather than in the factory, since one installation serves every flat frame.
    InstallFlatGroupBoxAccessible();
}

} // namespace styling
