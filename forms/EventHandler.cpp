#include "EventHandler.h"

#include "HandlerCall.h"

namespace forms {

namespace {
// Calls a handler through the moc-generated dispatcher of the class that declares it. No
// frame of Qt's own library lies between the handler and the error trap around this call.
void Invoke(const EventHandler& handler, void** arguments) {
    const QMetaObject* declaring = handler.method.enclosingMetaObject();
    const int localIndex = handler.method.methodIndex() - declaring->methodOffset();
    declaring->d.static_metacall(handler.target, QMetaObject::InvokeMetaMethod, localIndex,
                                 arguments);
}
} // namespace

void TNotifyEvent::operator()(QObject* sender) const {
    if (!IsBound()) {
        return;
    }
    CallEventHandler([&] {
        void* arguments[] = {nullptr, &sender};
        Invoke(*this, arguments);
    });
}

void TKeyPressEvent::operator()(QObject* sender, char& key) const {
    if (!IsBound()) {
        return;
    }
    CallEventHandler([&] {
        void* arguments[] = {nullptr, &sender, &key};
        Invoke(*this, arguments);
    });
}

} // namespace forms
