#pragma once

#include "FormHandlers.h"

#include <QMetaType>

namespace forms {

// A control's event that passes the sender only, like a click: void Handler(QObject* Sender).
// Holds the form's handler that the stored layout bound to it, or nothing.
struct TNotifyEvent {
    NotifyCall handler;

    // Calls the handler, if one is bound, through CallEventHandler.
    void operator()(QObject* sender) const;
};

// The key press event of a value box: void Handler(QObject* Sender, char& Key). The handler
// may change the key; setting it to 0 discards the character.
struct TKeyPressEvent {
    KeyPressCall handler;

    void operator()(QObject* sender, char& key) const;
};

} // namespace forms

Q_DECLARE_METATYPE(forms::TNotifyEvent)
Q_DECLARE_METATYPE(forms::TKeyPressEvent)
