/*
 * Keeps one table of component factories by class name, and reads from a class's meta-object which
 * stored properties it ignores.
 */
#include "ClassRegistry.h"

#include <QHash>
#include <QMetaClassInfo>
#include <QMetaObject>
#include <QStringList>

namespace forms {

namespace {
QHash<QString, ComponentFactory>& Registry() {
    // Created at the first call, so classes can register during static initialisation.
    static QHash<QString, ComponentFactory> registry;
    return registry;
}
} // namespace

void RegisterComponentClass(const QString& className, ComponentFactory factory) {
    // A second registration of a name replaces the first.
    Registry().insert(className, std::move(factory));
}

ComponentFactory FindComponentClass(const QString& className) {
    // An unknown name gives a default-constructed factory.
    return Registry().value(className);
}

bool IgnoresStoredProperty(const QMetaObject* metaObject, const QString& name) {
    // The search includes base classes.
    const int index = metaObject->indexOfClassInfo("IgnoredStoredProperties");
    if (index < 0) {
        return false;
    }
    const QString names = QString::fromLatin1(metaObject->classInfo(index).value());
    return names.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(name);
}

} // namespace forms
