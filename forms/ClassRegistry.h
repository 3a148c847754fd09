#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QObject;
class QWidget;
struct QMetaObject;

// Classes that a stored form layout can name. The form reader creates each object of the
// layout through the factory registered under its class name ("TEdit", "TFlatGroupBox", ...).
//
// What the reader does with an object it created:
//  - the factory gets the parent widget: the form's client area for controls placed on the
//    form, the container control for controls inside one; non-visual components get the form;
//  - stored properties that are not common control properties (bounds, hint, tab order and
//    the like) are written to the Qt property of the same name: a whole number as int, a
//    quoted text as QString, True/False as bool, a system colour name (clBtnFace) as QColor,
//    a set [a, b] as QStringList, Image('path') as QImage, any other name as a QString (an
//    enumeration's value) or, for a property holding a QObject pointer, as the component of
//    that name once all are created; an event (TNotifyEvent, TKeyPressEvent) gets the form's
//    handler of that name. The Font.* lines together make a QFont for the property "Font";
//  - a class accepts stored properties it has no use for by naming them, separated by
//    spaces, in Q_CLASSINFO("IgnoredStoredProperties", "...") ("Font" for the Font.* lines):
//    the reader reads their values and keeps nothing. Any other unknown property name is an
//    error in the layout;
//  - once the whole layout is read, every created object that has an invokable method
//    "Loaded()" gets it called, in creation order, before the form is first shown.
namespace forms {

using ComponentFactory = std::function<QObject*(QWidget* parent)>;

// The classes known by name, each with its factory. The application object owns the one the
// form reader uses (TApplication::Classes).
class ClassRegistry {
public:
    void Register(const QString& className, ComponentFactory factory);

    // The factory registered under className, or an empty function.
    ComponentFactory Find(const QString& className) const;

private:
    QHash<QString, ComponentFactory> factories_;
};

// Whether objects of the class accept the stored property and ignore it (see above).
bool IgnoresStoredProperty(const QMetaObject* metaObject, const QString& name);

} // namespace forms
