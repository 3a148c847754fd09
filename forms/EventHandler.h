#pragma once

#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>

namespace forms {

// A handler method of a form, bound by name from the stored layout: the form object and the
// method found through the form's meta-object. Empty when the event has no handler.
struct EventHandler {
    QPointer<QObject> target;
    QMetaMethod method;

    bool IsBound() const { return target && method.isValid(); }
};

// A control's event that passes the sender only, like a click: void Handler(QObject* sender).
struct TNotifyEvent : EventHandler {
    // Calls the handler, if one is bound, through CallEventHandler.
    void operator()(QObject* sender) const;
};

// The key press event of a value box: void Handler(QObject* sender, char& key). The handler
// may change the key; setting it to 0 discards the character.
struct TKeyPressEvent : EventHandler {
    void operator()(QObject* sender, char& key) const;
};

} // namespace forms

Q_DECLARE_METATYPE(forms::TNotifyEvent)
Q_DECLARE_METATYPE(forms::TKeyPressEvent)
