#include "forms/AccessibleRoles.h"

#include "forms/TForm.h"
#include "platform/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace forms {

namespace {
QAccessibleInterface* MakeFormAccessible(TForm* form) {
    return form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}
} // namespace

void InstallAccessibleRoles() {
    platform::InstallAccessibleFactory<TForm, MakeFormAccessible>();
}

} // namespace forms
