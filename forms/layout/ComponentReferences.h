#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QObject;

namespace forms {

// A property that names another component of the form (a label's FocusControl). It is set
// once every component exists, as the one named may be stored after the one naming it.
struct ComponentReference {
    QObject* object;
    QString property;
    QString target;
    int line;
};

// Sets each reference to the component of its name; an unknown name or a component of a
// class the property does not take fails the layout at the reference's line.
void ResolveReferences(const QList<ComponentReference>& references,
                       const QHash<QString, QObject*>& byName, const QString& layout);

} // namespace forms
