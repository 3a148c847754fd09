#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

// Classes that a stored form layout can name. The form reader creates each object of the
// layout through the factory registered under its class name ("TEdit", "TFlatGroupBox", ...).
//
// What the reader does with an object it created:
//  - the factory gets the parent widget: the form's client area for controls placed on the
//    form, the container control for controls inside one; non-visual components get the form;
//  - stored properties that are not common control properties (bounds, hint, tab order and
//    the like) are set with QObject::setProperty under their stored name, as int, bool,
//    QString, QColor or QFont; an unknown property name is an error in the layout;
//  - once the whole layout is read, every created object that has an invokable method
//    "Loaded()" gets it called, in creation order, before the form is first shown.
namespace forms {

using ComponentFactory = std::function<QObject*(QWidget* parent)>;

void RegisterComponentClass(const QString& className, ComponentFactory factory);

// The factory registered under className, or an empty function.
ComponentFactory FindComponentClass(const QString& className);

} // namespace forms
