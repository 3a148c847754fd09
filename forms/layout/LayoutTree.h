#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace forms {

// A stored layout as read, before anything is built from it: objects, their property lines
// and the objects they hold, each with the line it stands on.

// A property's value as written: a whole number, a 'text', a name (True, clBtnFace, an
// enumeration's value or another component), a set [a, b] or a picture Image('path').
struct LayoutValue {
    enum class Kind { Integer, String, Identifier, Set, Image };
    Kind kind = Kind::Integer;
    int integer = 0;
    QString text;
    QStringList items;
};

// "Name = value"; the name may be dotted ("Font.Height").
struct PropertyLine {
    int line = 0;
    QString name;
    LayoutValue value;
};

// "object Name: TClass", its properties and the objects it holds, up to its "end".
struct ObjectNode {
    int line = 0;
    QString name;
    QString className;
    QList<PropertyLine> properties;
    QList<ObjectNode> children;
};

} // namespace forms
