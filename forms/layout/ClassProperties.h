#pragma once

#include "ComponentReferences.h"
#include "LayoutTree.h"
#include "forms/EventHandlers.h"

class QObject;

namespace forms {

// Applies a property of the component's own class from its stored value: a whole number, a
// text, a set, a picture, True or False, a named colour, an enumeration's value name, an
// event (bound to the form's declared handler of that name) or a reference to another
// component (added to references, set later). A property the class accepts and ignores (see
// ClassRegistry.h) is skipped; any other unknown one fails the layout.
void ApplyClassProperty(QObject* object, const PropertyLine& p, const BoundHandlers& handlers,
                        QList<ComponentReference>& references, const QString& layout);

} // namespace forms
