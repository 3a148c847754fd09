#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

namespace platform {

// Gives assistive technology the interface made by make for every Widget, and for every class
// derived from it: the toolkit asks with the most derived class name first, then each base
// class's, so answering only to Widget's own name makes one interface per object. make may
// return nullptr to leave an object to the toolkit's own interface.
template <class Widget, QAccessibleInterface* (*make)(Widget*)>
QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(Widget::staticMetaObject.className())) {
        return nullptr;
    }
    auto* widget = qobject_cast<Widget*>(object);
    return widget ? make(widget) : nullptr;
}

// Installs AccessibleFactory<Widget, make> once in the process, however often it is called.
template <class Widget, QAccessibleInterface* (*make)(Widget*)> void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFactory<Widget, make>);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace platform
