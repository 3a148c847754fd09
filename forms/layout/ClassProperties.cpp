/*
 * Turns one stored property line into a QVariant and writes it through the object's meta-object.
 * The name is settled first: ignored, unknown, or an event, which goes to BindEvent. After that
 * the kind of the stored value picks the variant. A reference to another component is only queued,
 * for ResolveReferences to set.
 */
#include "ClassProperties.h"

#include "EventBinding.h"
#include "LayoutValues.h"
#include "forms/ClassRegistry.h"
#include "forms/StoredValues.h"

#include <QImage>
#include <QMetaProperty>

namespace forms {

void ApplyClassProperty(QObject* object, const PropertyLine& p, const BoundHandlers& handlers,
                        QList<ComponentReference>& references, const QString& layout) {
    const QByteArray name = p.name.toLatin1();
    const int index = object->metaObject()->indexOfProperty(name.constData());
    // The ignore list is asked only when the class lacks the property; a declared one is applied.
    if (index < 0 && IgnoresStoredProperty(object->metaObject(), p.name)) {
        return;
    }
    if (index < 0 || p.name.contains(QLatin1Char('.'))) {
        FailLayout(layout, p.line, QStringLiteral("unknown property %1").arg(p.name));
    }
    const QMetaProperty property = object->metaObject()->property(index);
    if (IsEventProperty(property)) {
        BindEvent(object, property, p, handlers, layout);
        return;
    }
    QVariant value;
    switch (p.value.kind) {
    case LayoutValue::Kind::Integer:
        value = p.value.integer;
        break;
    case LayoutValue::Kind::String:
        value = p.value.text;
        break;
    case LayoutValue::Kind::Set:
        value = p.value.items;
        break;
    case LayoutValue::Kind::Image: {
        const QImage image = ReadStoredPicture(p.value.text);
        if (image.isNull()) {
            FailLayout(layout, p.line,
                       QStringLiteral("cannot read the picture %1").arg(p.value.text));
        }
        value = image;
        break;
    }
    // The word is tried as a truth value, then as a colour. Only then does the property's type
    // decide: for a pointer to a QObject class the word is a component's name, which may not exist
    // yet, so the line is queued and nothing is written.
    case LayoutValue::Kind::Identifier:
        if (p.value.text == QStringLiteral("True") || p.value.text == QStringLiteral("False")) {
            value = p.value.text == QStringLiteral("True");
        } else if (const std::optional<QColor> color = NamedColor(p.value.text)) {
            value = *color;
        } else if (property.metaType().flags() & QMetaType::PointerToQObject) {
            references.append({object, p.name, p.value.text, p.line});
            return;
        } else {
            value = p.value.text; // an enumeration's value name
        }
        break;
    }
    // The write converts the variant to the property's type, so a word that names no value of an
    // enumeration is refused here.
    if (!property.write(object, value)) {
        FailLayout(layout, p.line, QStringLiteral("cannot set %1").arg(p.name));
    }
}

} // namespace forms
