#include "forms/AccessibleRoles.h"

#include "forms/TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace forms {

namespace {
// The toolkit asks with the most derived class name first, then each base class's, so the
// form's own name covers every form class.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TForm::staticMetaObject.className())) {
        return nullptr;
    }
    auto* form = qobject_cast<TForm*>(object);
    return form && form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}
} // namespace

void InstallAccessibleRoles() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(FormAccessible);
    }
}

} // namespace forms
