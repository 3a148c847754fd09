#include "forms/ClassRegistry.h"

#include <QMetaClassInfo>
#include <QMetaObject>
#include <QStringList>

namespace forms {

void ClassRegistry::Register(const QString& className, ComponentFactory factory) {
    factories_.insert(className, std::move(factory));
}

ComponentFactory ClassRegistry::Find(const QString& className) const {
    return factories_.value(className);
}

bool IgnoresStoredProperty(const QMetaObject* metaObject, const QString& name) {
    const int index = metaObject->indexOfClassInfo("IgnoredStoredProperties");
    if (index < 0) {
        return false;
    }
    const QString names = QString::fromLatin1(metaObject->classInfo(index).value());
    return names.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(name);
}

} // namespace forms
