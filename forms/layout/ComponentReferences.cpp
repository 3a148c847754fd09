/*
 * Carries out the references that ApplyClassProperty queued, looking each target up by name once
 * the components exist.
 */
#include "ComponentReferences.h"

#include "LayoutValues.h"

#include <QObject>
#include <QVariant>

namespace forms {

void ResolveReferences(const QList<ComponentReference>& references,
                       const QHash<QString, QObject*>& byName, const QString& layout) {
    for (const ComponentReference& r : references) {
        QObject* target = byName.value(r.target);
        if (!target) {
            FailLayout(layout, r.line, QStringLiteral("unknown component %1").arg(r.target));
        }
        // The variant holds a plain QObject pointer; setProperty casts it to the property's
        // pointer class and returns false if the target is not one.
        if (!r.object->setProperty(r.property.toLatin1().constData(),
                                   QVariant::fromValue(target))) {
            FailLayout(layout, r.line,
                       QStringLiteral("%1 cannot refer to %2").arg(r.property, r.target));
        }
    }
}

} // namespace forms
