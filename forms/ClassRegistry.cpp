/*
 * Keeps one program-wide table from class name to factory; registering a name again replaces its
 * factory, and an unknown name finds an empty function.
 */
#include "ClassRegistry.h"

#include <QHash>

namespace forms {

namespace {
QHash<QString, ComponentFactory>& Registry() {
    static QHash<QString, ComponentFactory> registry;
    return registry;
}
} // namespace

void RegisterComponentClass(const QString& className, ComponentFactory factory) {
    Registry().insert(className, std::move(factory));
}

ComponentFactory FindComponentClass(const QString& className) {
    return Registry().value(className);
}

} // namespace forms
