#include "AccessibleRoles.h"

#include "lineedit/SingleLineEdit.h"
#include "lineedit/SingleLineEditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace forms {

namespace {
// Asked with the most derived class name first, then each base class name, so "forms::TForm"
// covers every form class.
QAccessibleInterface* FormsAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("forms::TForm") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("dialogs::ErrorBox")) {
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    }
    if (className == QLatin1String("lineedit::SingleLineEdit")) {
        return new lineedit::SingleLineEditAccessible(
            static_cast<lineedit::SingleLineEdit*>(widget));
    }
    return nullptr;
}
} // namespace

void InstallAccessibleRoles() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(FormsAccessible);
    }
}

} // namespace forms
