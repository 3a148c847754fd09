#include "FormReader.h"

#include "forms/TForm.h"
#include "forms/handlers/EventHandler.h"
#include "forms/stored/ClassRegistry.h"
#include "forms/stored/ControlHint.h"
#include "forms/stored/StoredFile.h"
#include "forms/stored/StoredFont.h"
#include "forms/stored/StoredPicture.h"
#include "forms/stored/StoredProperties.h"
#include "forms/stored/SystemColors.h"
#include "platform/Screen.h"

#include <QHash>
#include <QImage>
#include <QMetaProperty>
#include <QWidget>
#include <algorithm>
#include <map>
#include <optional>

namespace forms {

LayoutError::LayoutError(const QString& layout, int line, const QString& problem)
    : std::runtime_error(
          QStringLiteral("%1, line %2: %3").arg(layout).arg(line).arg(problem).toStdString()),
      line_(line) {}

namespace {

struct Value {
    enum class Kind { Integer, String, Identifier, Set, Image };
    Kind kind = Kind::Integer;
    int integer = 0;
    QString text;
    QStringList items;
};

struct PropertyLine {
    int line = 0;
    QString name;
    Value value;
};

struct ObjectNode {
    int line = 0;
    QString name;
    QString className;
    QList<PropertyLine> properties;
    QList<ObjectNode> children;
};

// ---- Reading the text into a tree of objects -------------------------------------------

bool IsIdentifierStart(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A name: a letter or "_", then letters, digits or "_" (and "." where dotted is true).
bool IsIdentifier(QStringView s, bool dotted = false) {
    if (s.isEmpty() || !IsIdentifierStart(s[0])) {
        return false;
    }
    for (const QChar c : s) {
        if (!IsIdentifierStart(c) && !IsDigit(c) && !(dotted && c == QLatin1Char('.'))) {
            return false;
        }
    }
    return true;
}

// A whole number of at most nine digits, with an optional "-".
bool IsInteger(QStringView s) {
    const QStringView digits = s.startsWith(QLatin1Char('-')) ? s.mid(1) : s;
    return !digits.isEmpty() && digits.size() <= 9 &&
           std::all_of(digits.begin(), digits.end(), IsDigit);
}

class Parser {
public:
    Parser(const QString& text, const QString& layout)
        : lines_(text.split(QLatin1Char('\n'))), layout_(layout) {}

    ObjectNode ParseRoot() {
        const std::optional<ObjectNode> root = NextObjectHeader();
        if (!root) {
            Fail(lineNumber_, QStringLiteral("the layout holds no object"));
        }
        ObjectNode node = *root;
        ParseBody(node);
        QString rest;
        if (NextLine(rest)) {
            Fail(lineNumber_, QStringLiteral("cannot read '%1' after the form's end").arg(rest));
        }
        return node;
    }

private:
    [[noreturn]] void Fail(int line, const QString& problem) const {
        throw LayoutError(layout_, line, problem);
    }

    // The next line that is not blank or a comment, trimmed; false at the end.
    bool NextLine(QString& line) {
        while (next_ < lines_.size()) {
            line = lines_[next_].trimmed();
            ++next_;
            if (!line.isEmpty() && !line.startsWith(QStringLiteral("//"))) {
                lineNumber_ = static_cast<int>(next_);
                return true;
            }
        }
        return false; // lineNumber_ stays at the last line read
    }

    // "object Name: TClass"
    std::optional<ObjectNode> ParseHeader(const QString& line) const {
        const QString keyword = QStringLiteral("object");
        if (!line.startsWith(keyword) || line.size() == keyword.size() ||
            !line[keyword.size()].isSpace()) {
            return std::nullopt;
        }
        const QString rest = line.mid(keyword.size());
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        ObjectNode node;
        node.line = lineNumber_;
        node.name = rest.left(colon).trimmed();
        node.className = rest.mid(colon + 1).trimmed();
        if (colon < 0 || !IsIdentifier(node.name) || !IsIdentifier(node.className)) {
            return std::nullopt;
        }
        return node;
    }

    std::optional<ObjectNode> NextObjectHeader() {
        QString line;
        if (!NextLine(line)) {
            return std::nullopt;
        }
        std::optional<ObjectNode> node = ParseHeader(line);
        if (!node) {
            Fail(lineNumber_, QStringLiteral("cannot read '%1'").arg(line));
        }
        return node;
    }

    void ParseBody(ObjectNode& node) {
        QString line;
        while (NextLine(line)) {
            if (line == QStringLiteral("end")) {
                return;
            }
            if (std::optional<ObjectNode> child = ParseHeader(line)) {
                ParseBody(*child);
                node.children.append(*child);
                continue;
            }
            // "Name = value"; the name may be dotted ("Font.Height").
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString name = line.left(equals).trimmed();
            if (equals < 0 || !IsIdentifier(name, true)) {
                Fail(lineNumber_, QStringLiteral("cannot read '%1'").arg(line));
            }
            node.properties.append({lineNumber_, name, ParseValue(line.mid(equals + 1).trimmed())});
        }
        Fail(lineNumber_, QStringLiteral("object %1 has no 'end'").arg(node.name));
    }

    // A quoted text starting at position 0 of s; the position after it goes to end.
    QString ParseQuoted(const QString& s, qsizetype& end) const {
        QString text;
        qsizetype i = 1;
        while (i < s.size()) {
            if (s[i] == QLatin1Char('\'')) {
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                end = i + 1;
                return text;
            }
            text += s[i++];
        }
        Fail(lineNumber_, QStringLiteral("the text %1 has no closing quote").arg(s));
    }

    Value ParseValue(const QString& s) const {
        const QString imageStart = QStringLiteral("Image(");
        Value value;
        if (IsInteger(s)) {
            value.kind = Value::Kind::Integer;
            value.integer = s.toInt();
        } else if (s.startsWith(QLatin1Char('\''))) {
            qsizetype end = 0;
            value.kind = Value::Kind::String;
            value.text = ParseQuoted(s, end);
            if (end != s.size()) {
                Fail(lineNumber_,
                     QStringLiteral("cannot read '%1' after the text").arg(s.mid(end)));
            }
        } else if (IsIdentifier(s)) {
            value.kind = Value::Kind::Identifier;
            value.text = s;
        } else if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'))) {
            value.kind = Value::Kind::Set;
            const QString inner = s.mid(1, s.size() - 2).trimmed();
            if (!inner.isEmpty()) {
                for (const QString& item : inner.split(QLatin1Char(','))) {
                    const QString name = item.trimmed();
                    if (!IsIdentifier(name)) {
                        Fail(lineNumber_, QStringLiteral("cannot read the set %1").arg(s));
                    }
                    value.items.append(name);
                }
            }
        } else if (s.startsWith(imageStart) && s.endsWith(QLatin1Char(')'))) {
            const QString quoted =
                s.mid(imageStart.size(), s.size() - imageStart.size() - 1).trimmed();
            qsizetype end = 0;
            if (!quoted.startsWith(QLatin1Char('\''))) {
                Fail(lineNumber_, QStringLiteral("cannot read the picture %1").arg(s));
            }
            value.kind = Value::Kind::Image;
            value.text = ParseQuoted(quoted, end);
            if (end != quoted.size()) {
                Fail(lineNumber_, QStringLiteral("cannot read the picture %1").arg(s));
            }
        } else {
            Fail(lineNumber_, QStringLiteral("cannot read the value '%1'").arg(s));
        }
        return value;
    }

    QStringList lines_;
    QString layout_;
    qsizetype next_ = 0;
    int lineNumber_ = 0;
};

// ---- Building the form from the tree ---------------------------------------------------

std::optional<QColor> SystemColor(const QString& name) {
    static const std::map<QString, QColor> colors{
        {QStringLiteral("clBtnFace"), clBtnFace},
        {QStringLiteral("clBtnHighlight"), clBtnHighlight},
        {QStringLiteral("clBtnShadow"), clBtnShadow},
        {QStringLiteral("cl3DDkShadow"), cl3DDkShadow},
        {QStringLiteral("cl3DLight"), cl3DLight},
        {QStringLiteral("clBtnText"), clBtnText},
        {QStringLiteral("clWindow"), clWindow},
        {QStringLiteral("clWindowText"), clWindowText},
        {QStringLiteral("clWindowFrame"), clWindowFrame},
        {QStringLiteral("clHighlight"), clHighlight},
        {QStringLiteral("clHighlightText"), clHighlightText},
        {QStringLiteral("clGrayText"), clGrayText},
        {QStringLiteral("clMenuText"), clMenuText},
        {QStringLiteral("clInfoBk"), clInfoBk},
        {QStringLiteral("clInfoText"), clInfoText},
        {QStringLiteral("clWhite"), QColor(255, 255, 255)},
        {QStringLiteral("clBlack"), QColor(0, 0, 0)},
    };
    const auto found = colors.find(name);
    return found == colors.end() ? std::nullopt : std::optional<QColor>(found->second);
}

struct StoredFontGroup {
    std::optional<QString> name;
    std::optional<int> height;
    QStringList style;
    bool stored = false;
};

class Builder {
public:
    Builder(TForm* form, const QString& layout) : form_(form), layout_(layout) {}

    void Build(const ObjectNode& root) {
        const QString formClass =
            QString::fromLatin1(form_->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (root.className != formClass) {
            Fail(root.line,
                 QStringLiteral("the layout is of %1, not of %2").arg(root.className, formClass));
        }
        form_->setObjectName(root.name);
        byName_.insert(root.name, form_);
        ApplyProperties(form_, root, true);
        for (const ObjectNode& child : root.children) {
            Create(child, form_->ClientArea());
        }
        ResolveReferences();
        SetTabOrders(form_->ClientArea());
        form_->FinishLayout(ScreenPixelsPerInch());
        if (formPosition_) {
            form_->move(*formPosition_);
        }
        for (QObject* object : created_) {
            if (object->metaObject()->indexOfMethod("Loaded()") >= 0) {
                QMetaObject::invokeMethod(object, "Loaded", Qt::DirectConnection);
            }
            // A control's hint describes it to assistive technology as well.
            if (auto* control = qobject_cast<QWidget*>(object)) {
                control->setAccessibleDescription(HintOf(control));
            }
        }
    }

private:
    struct Reference {
        QObject* object;
        QString property;
        QString target;
        int line;
    };

    [[noreturn]] void Fail(int line, const QString& problem) const {
        throw LayoutError(layout_, line, problem);
    }

    // Whether the form declares the component as a member of a class that is no widget.
    bool IsNonVisualMember(const QString& name) const {
        const int index = form_->metaObject()->indexOfProperty(name.toLatin1().constData());
        if (index < 0) {
            return false;
        }
        const QMetaObject* memberClass =
            form_->metaObject()->property(index).metaType().metaObject();
        return memberClass && !memberClass->inherits(&QWidget::staticMetaObject);
    }

    void Create(const ObjectNode& node, QWidget* parent) {
        const ComponentFactory factory = FindComponentClass(node.className);
        if (!factory) {
            Fail(node.line, QStringLiteral("unknown class %1").arg(node.className));
        }
        if (byName_.contains(node.name)) {
            Fail(node.line, QStringLiteral("a second component named %1").arg(node.name));
        }
        QObject* object = factory(IsNonVisualMember(node.name) ? form_ : parent);
        if (!object) {
            Fail(node.line, QStringLiteral("class %1 created nothing").arg(node.className));
        }
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget && object->parent() != form_) {
            object->setParent(form_); // non-visual components belong to the form
        }
        object->setObjectName(node.name);
        if (widget) {
            MarkStoredControl(widget);
        }
        created_.append(object);
        byName_.insert(node.name, object);
        const QByteArray member = node.name.toLatin1();
        if (form_->metaObject()->indexOfProperty(member.constData()) >= 0 &&
            !form_->setProperty(member.constData(), QVariant::fromValue(object))) {
            Fail(node.line, QStringLiteral("the form's member %1 is not of class %2")
                                .arg(node.name, node.className));
        }
        ApplyProperties(object, node, false);
        for (const ObjectNode& child : node.children) {
            if (!widget) {
                Fail(child.line, QStringLiteral("%1 cannot hold controls").arg(node.name));
            }
            Create(child, widget);
        }
    }

    void ApplyProperties(QObject* object, const ObjectNode& node, bool isForm) {
        auto* widget = qobject_cast<QWidget*>(object);
        StoredFontGroup font;
        int fontLine = node.line;
        std::optional<int> left, top, width, height;
        for (const PropertyLine& p : node.properties) {
            if (p.name.startsWith(QStringLiteral("Font."))) {
                ReadFontPart(p, font);
                fontLine = p.line;
                continue;
            }
            if (widget && ApplyCommon(widget, p, isForm, left, top, width, height)) {
                continue;
            }
            ApplyClassProperty(object, p);
        }
        if (font.stored) {
            ApplyFont(object, font, isForm, fontLine);
        }
        if (isForm) {
            if (left || top) {
                formPosition_ = QPoint(left.value_or(0), top.value_or(0));
            }
        } else if (widget && (left || top || width || height)) {
            widget->setGeometry(left.value_or(widget->x()), top.value_or(widget->y()),
                                width.value_or(widget->width()), height.value_or(widget->height()));
        }
    }

    int Integer(const PropertyLine& p) const {
        if (p.value.kind != Value::Kind::Integer) {
            Fail(p.line, QStringLiteral("%1 needs a whole number").arg(p.name));
        }
        return p.value.integer;
    }

    bool Boolean(const PropertyLine& p) const {
        if (p.value.kind == Value::Kind::Identifier) {
            if (p.value.text == QStringLiteral("True")) {
                return true;
            }
            if (p.value.text == QStringLiteral("False")) {
                return false;
            }
        }
        Fail(p.line, QStringLiteral("%1 needs True or False").arg(p.name));
    }

    QString Text(const PropertyLine& p) const {
        if (p.value.kind != Value::Kind::String) {
            Fail(p.line, QStringLiteral("%1 needs a quoted text").arg(p.name));
        }
        return p.value.text;
    }

    // The control properties every stored control has. For the form, Left and Top place
    // the window and Width and Height are its outer size, which the window manager's frame
    // decides here: the stored client size is what the form takes.
    bool ApplyCommon(QWidget* widget, const PropertyLine& p, bool isForm, std::optional<int>& left,
                     std::optional<int>& top, std::optional<int>& width,
                     std::optional<int>& height) {
        const QString& name = p.name;
        if (name == QStringLiteral("Left")) {
            left = Integer(p);
        } else if (name == QStringLiteral("Top")) {
            top = Integer(p);
        } else if (name == QStringLiteral("Width")) {
            width = Integer(p);
        } else if (name == QStringLiteral("Height")) {
            height = Integer(p);
        } else if (name == QStringLiteral("Hint")) {
            SetStoredHint(widget, Text(p));
        } else if (name == QStringLiteral("ShowHint")) {
            SetStoredShowHint(widget, Boolean(p));
        } else if (name == QStringLiteral("ParentShowHint")) {
            SetStoredParentShowHint(widget, Boolean(p));
        } else if (name == QStringLiteral("TabOrder") && !isForm) {
            SetStoredTabOrder(widget, Integer(p));
        } else if (name == QStringLiteral("TabStop") && !isForm) {
            SetStoredTabStop(widget, Boolean(p));
        } else if (name == QStringLiteral("Anchors") && !isForm) {
            if (p.value.kind != Value::Kind::Set) {
                Fail(p.line, QStringLiteral("Anchors needs a set"));
            }
            SetStoredAnchors(widget, p.value.items);
        } else {
            return false;
        }
        return true;
    }

    void ReadFontPart(const PropertyLine& p, StoredFontGroup& font) const {
        const QString part = p.name.mid(5);
        font.stored = true;
        if (part == QStringLiteral("Name")) {
            font.name = Text(p);
        } else if (part == QStringLiteral("Height")) {
            font.height = Integer(p);
        } else if (part == QStringLiteral("Style")) {
            if (p.value.kind != Value::Kind::Set) {
                Fail(p.line, QStringLiteral("Font.Style needs a set"));
            }
            font.style = p.value.items;
        } else if (part == QStringLiteral("Color")) {
            if (p.value.kind != Value::Kind::Identifier || !SystemColor(p.value.text)) {
                Fail(p.line, QStringLiteral("Font.Color needs a colour"));
            }
            // Text colours come from the palette, which holds the same system colours.
        } else if (part == QStringLiteral("Charset")) {
            if (p.value.kind != Value::Kind::Identifier) {
                Fail(p.line, QStringLiteral("Font.Charset needs a character set name"));
            }
            // The mapped font covers Latin and Chinese text whatever the character set.
        } else {
            Fail(p.line, QStringLiteral("unknown property %1").arg(p.name));
        }
    }

    void ApplyFont(QObject* object, const StoredFontGroup& stored, bool isForm, int line) {
        const QString name = stored.name.value_or(QStringLiteral("MS Sans Serif"));
        const int height = stored.height.value_or(-11);
        if (isForm) {
            form_->SetStoredFont(name, height);
            return;
        }
        if (IgnoresStoredProperty(object->metaObject(), QStringLiteral("Font"))) {
            return;
        }
        QFont font = StoredFont(name, height);
        font.setBold(stored.style.contains(QStringLiteral("fsBold")));
        font.setItalic(stored.style.contains(QStringLiteral("fsItalic")));
        font.setUnderline(stored.style.contains(QStringLiteral("fsUnderline")));
        font.setStrikeOut(stored.style.contains(QStringLiteral("fsStrikeOut")));
        if (object->metaObject()->indexOfProperty("Font") >= 0) {
            if (!object->setProperty("Font", font)) {
                Fail(line, QStringLiteral("cannot set the font of %1").arg(object->objectName()));
            }
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            widget->setFont(font);
        } else {
            Fail(line, QStringLiteral("%1 has no font").arg(object->objectName()));
        }
    }

    void ApplyClassProperty(QObject* object, const PropertyLine& p) {
        const QByteArray name = p.name.toLatin1();
        const int index = object->metaObject()->indexOfProperty(name.constData());
        if (index < 0 && IgnoresStoredProperty(object->metaObject(), p.name)) {
            return;
        }
        if (index < 0 || p.name.contains(QLatin1Char('.'))) {
            Fail(p.line, QStringLiteral("unknown property %1").arg(p.name));
        }
        const QMetaProperty property = object->metaObject()->property(index);
        if (property.metaType() == QMetaType::fromType<TNotifyEvent>() ||
            property.metaType() == QMetaType::fromType<TKeyPressEvent>()) {
            BindEvent(object, property, p);
            return;
        }
        QVariant value;
        switch (p.value.kind) {
        case Value::Kind::Integer:
            value = p.value.integer;
            break;
        case Value::Kind::String:
            value = p.value.text;
            break;
        case Value::Kind::Set:
            value = p.value.items;
            break;
        case Value::Kind::Image: {
            const QImage image = ReadStoredPicture(p.value.text);
            if (image.isNull()) {
                Fail(p.line, QStringLiteral("cannot read the picture %1").arg(p.value.text));
            }
            value = image;
            break;
        }
        case Value::Kind::Identifier:
            if (p.value.text == QStringLiteral("True") || p.value.text == QStringLiteral("False")) {
                value = p.value.text == QStringLiteral("True");
            } else if (const std::optional<QColor> color = SystemColor(p.value.text)) {
                value = *color;
            } else if (property.metaType().flags() & QMetaType::PointerToQObject) {
                references_.append({object, p.name, p.value.text, p.line});
                return;
            } else {
                value = p.value.text; // an enumeration's value name
            }
            break;
        }
        if (!property.write(object, value)) {
            Fail(p.line, QStringLiteral("cannot set %1").arg(p.name));
        }
    }

    // Binds the event to the form's declared handler of that name, whose signature must be
    // the event's.
    void BindEvent(QObject* object, const QMetaProperty& property, const PropertyLine& p) {
        if (p.value.kind != Value::Kind::Identifier) {
            Fail(p.line, QStringLiteral("%1 needs the name of a handler").arg(p.name));
        }
        const bool keyPress = property.metaType() == QMetaType::fromType<TKeyPressEvent>();
        const HandlerSignature expected =
            keyPress ? HandlerSignature::KeyPress : HandlerSignature::Notify;
        const BoundHandler* found = nullptr;
        for (const NamedHandler& handler : form_->DeclaredHandlers()) {
            if (handler.name != p.value.text) {
                continue;
            }
            if (found) {
                Fail(p.line,
                     QStringLiteral("the form declares two handlers named %1").arg(p.value.text));
            }
            found = &handler.call;
        }
        if (!found) {
            Fail(p.line, QStringLiteral("the form has no handler %1").arg(p.value.text));
        }
        if (SignatureOf(*found) != expected) {
            Fail(p.line, QStringLiteral("the handler %1 takes other parameters than %2")
                             .arg(p.value.text, p.name));
        }
        const QVariant handler =
            keyPress ? QVariant::fromValue(TKeyPressEvent{std::get<KeyPressCall>(*found)})
                     : QVariant::fromValue(TNotifyEvent{std::get<NotifyCall>(*found)});
        if (!property.write(object, handler)) {
            Fail(p.line, QStringLiteral("cannot bind %1").arg(p.name));
        }
    }

    void ResolveReferences() {
        for (const Reference& r : references_) {
            QObject* target = byName_.value(r.target);
            if (!target) {
                Fail(r.line, QStringLiteral("unknown component %1").arg(r.target));
            }
            if (!r.object->setProperty(r.property.toLatin1().constData(),
                                       QVariant::fromValue(target))) {
                Fail(r.line, QStringLiteral("%1 cannot refer to %2").arg(r.property, r.target));
            }
        }
    }

    // Chains the focus order of each parent's controls by their stored tab order, and takes
    // the Tab key's focus from controls that are no tab stops.
    void SetTabOrders(QWidget* parent) {
        QList<QWidget*> ordered;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!IsStoredControl(child)) {
                continue;
            }
            SetTabOrders(child);
            if (StoredTabOrder(child) >= 0) {
                ordered.append(child);
            }
            if (!StoredTabStop(child)) {
                child->setFocusPolicy(
                    static_cast<Qt::FocusPolicy>(child->focusPolicy() & ~Qt::TabFocus));
            }
        }
        std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
            return StoredTabOrder(a) < StoredTabOrder(b);
        });
        for (qsizetype i = 1; i < ordered.size(); ++i) {
            QWidget::setTabOrder(ordered[i - 1], ordered[i]);
        }
    }

    TForm* form_;
    QString layout_;
    QList<QObject*> created_;
    QHash<QString, QObject*> byName_;
    QList<Reference> references_;
    std::optional<QPoint> formPosition_;
};

} // namespace

void ReadForm(TForm* form, const QString& text, const QString& layoutName) {
    const ObjectNode root = Parser(text, layoutName).ParseRoot();
    Builder(form, layoutName).Build(root);
}

void ReadStoredLayout(TForm* form) {
    const QString name =
        QString::fromLatin1(form->metaObject()->className()).section("::", -1).toUpper();
    const std::optional<QByteArray> layout = ReadStoredFile(QStringLiteral(":/layouts/") + name);
    if (!layout) {
        throw LayoutError(name, 0, QStringLiteral("the stored layout is missing"));
    }
    ReadForm(form, QString::fromUtf8(*layout), name);
}

} // namespace forms
