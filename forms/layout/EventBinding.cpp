/*
 * Connects an event property to the handler the form declared under the stored name. The
 * property's type gives the expected signature, the name picks the handler, and only when both
 * agree is the call wrapped in the event's type and written. The code after each FailLayout relies
 * on it not returning.
 */
#include "EventBinding.h"

#include "LayoutValues.h"
#include "forms/EventHandlers.h"

#include <QMetaProperty>

namespace forms {

bool IsEventProperty(const QMetaProperty& property) {
    return property.metaType() == QMetaType::fromType<TNotifyEvent>() ||
           property.metaType() == QMetaType::fromType<TKeyPressEvent>();
}

void BindEvent(QObject* object, const QMetaProperty& property, const PropertyLine& p,
               const BoundHandlers& declared, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::Identifier) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs the name of a handler").arg(p.name));
    }
    // IsEventProperty lets just two types through, so what is not a key press is a notify event. A
    // third event type needs a case here as well as there.
    const bool keyPress = property.metaType() == QMetaType::fromType<TKeyPressEvent>();
    const HandlerSignature expected =
        keyPress ? HandlerSignature::KeyPress : HandlerSignature::Notify;
    const BoundHandler* found = nullptr;
    for (const NamedHandler& handler : declared) {
        if (handler.name != p.value.text) {
            continue;
        }
        // The search goes on after a match so that a second handler of the same name is noticed
        // instead of the first winning silently.
        if (found) {
            FailLayout(layout, p.line,
                       QStringLiteral("the form declares two handlers named %1").arg(p.value.text));
        }
        found = &handler.call;
    }
    if (!found) {
        FailLayout(layout, p.line, QStringLiteral("the form has no handler %1").arg(p.value.text));
    }
    // This has to come before std::get below, which takes the call as the expected kind.
    if (SignatureOf(*found) != expected) {
        FailLayout(layout, p.line,
                   QStringLiteral("the handler %1 takes other parameters than %2")
                       .arg(p.value.text, p.name));
    }
    const QVariant handler =
        keyPress ? QVariant::fromValue(TKeyPressEvent{std::get<KeyPressCall>(*found)})
                 : QVariant::fromValue(TNotifyEvent{std::get<NotifyCall>(*found)});
    if (!property.write(object, handler)) {
        FailLayout(layout, p.line, QStringLiteral("cannot bind %1").arg(p.name));
    }
}

} // namespace forms
