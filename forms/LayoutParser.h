#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A form's stored layout as text: read into a tree of objects, or failing with the error that
// names the line it could not read. ReadForm (FormReader.h) builds a form from the tree.
namespace forms {

// A stored layout that cannot be read: names the layout and the line that failed.
class LayoutError : public std::runtime_error {
public:
    LayoutError(const QString& layout, int line, const QString& problem);
    int Line() const { return line_; }

private:
    int line_;
};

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

// Reads a stored layout's text into its tree of objects (see FormReader.h for the format).
// Throws LayoutError with the line it could not read; layoutName names the layout there.
ObjectNode ParseLayout(const QString& text, const QString& layoutName);

} // namespace forms
