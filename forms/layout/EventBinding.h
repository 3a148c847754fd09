#pragma once

#include "LayoutTree.h"
#include "forms/EventHandlers.h"

class QMetaProperty;
class QObject;

namespace forms {

// Whether a component's property is an event (TNotifyEvent or TKeyPressEvent).
bool IsEventProperty(const QMetaProperty& property);

// Binds the event to the form's declared handler that the line names, whose parameters must
// be the event's.
void BindEvent(QObject* object, const QMetaProperty& property, const PropertyLine& p,
               const BoundHandlers& declared, const QString& layout);

} // namespace forms
