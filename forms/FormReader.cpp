#include "forms/FormReader.h"

#include "forms/ClassRegistry.h"
#include "forms/EventHandlers.h"
#include "forms/StoredProperties.h"
#include "forms/StoredValues.h"
#include "forms/SystemColors.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "platform/Screen.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace forms {

namespace {

// A property line's value read as the type its property needs. A value of another kind fails
// the layout (LayoutError) at the property's line; layout names the layout there.

[[noreturn]] void FailLayout(const QString& layout, int line, const QString& problem) {
    throw LayoutError(layout, line, problem);
}

int IntegerValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::Integer) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs a whole number").arg(p.name));
    }
    return p.value.integer;
}

// True or False.
bool BooleanValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind == LayoutValue::Kind::Identifier) {
        if (p.value.text == QStringLiteral("True")) {
            return true;
        }
        if (p.value.text == QStringLiteral("False")) {
            return false;
        }
    }
    FailLayout(layout, p.line, QStringLiteral("%1 needs True or False").arg(p.name));
}

QString TextValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::String) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs a quoted text").arg(p.name));
    }
    return p.value.text;
}

QStringList SetValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::Set) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs a set").arg(p.name));
    }
    return p.value.items;
}

// The colour a system colour's name (clBtnFace) or clWhite or clBlack stands for; nothing
// for any other name.
std::optional<QColor> NamedColor(const QString& name) {
    // System colours are those in effect when the layout is read.
    static const std::map<QString, QColor SystemColorScheme::*> systemColors{
        {QStringLiteral("clBtnFace"), &SystemColorScheme::btnFace},
        {QStringLiteral("clBtnHighlight"), &SystemColorScheme::btnHighlight},
        {QStringLiteral("clBtnShadow"), &SystemColorScheme::btnShadow},
        {QStringLiteral("cl3DDkShadow"), &SystemColorScheme::dkShadow3D},
        {QStringLiteral("cl3DLight"), &SystemColorScheme::light3D},
        {QStringLiteral("clBtnText"), &SystemColorScheme::btnText},
        {QStringLiteral("clWindow"), &SystemColorScheme::window},
        {QStringLiteral("clWindowText"), &SystemColorScheme::windowText},
        {QStringLiteral("clWindowFrame"), &SystemColorScheme::windowFrame},
        {QStringLiteral("clHighlight"), &SystemColorScheme::highlight},
        {QStringLiteral("clHighlightText"), &SystemColorScheme::highlightText},
        {QStringLiteral("clGrayText"), &SystemColorScheme::grayText},
        {QStringLiteral("clMenuText"), &SystemColorScheme::menuText},
        {QStringLiteral("clInfoBk"), &SystemColorScheme::infoBk},
        {QStringLiteral("clInfoText"), &SystemColorScheme::infoText},
    };
    if (name == QStringLiteral("clWhite")) {
        return QColor(255, 255, 255);
    }
    if (name == QStringLiteral("clBlack")) {
        return QColor(0, 0, 0);
    }
    const auto found = systemColors.find(name);
    return found == systemColors.end() ? std::nullopt
                                       : std::optional<QColor>(SystemColors().*(found->second));
}

// Where the stored Left, Top, Width and Height put a control, or the form.
struct StoredGeometry {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
};

// Applies one of the properties every stored control has (Left, Top, Width, Height, Hint,
// ShowHint, ParentShowHint, and for controls TabOrder, TabStop, Anchors); the places go to
// geometry. False when the property is none of them.
bool ApplyCommonProperty(QWidget* widget, const PropertyLine& p, bool isForm,
                         StoredGeometry& geometry, const QString& layout) {
    const QString& name = p.name;
    if (name == QStringLiteral("Left")) {
        geometry.left = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Top")) {
        geometry.top = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Width")) {
        geometry.width = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Height")) {
        geometry.height = IntegerValue(p, layout);
    } else if (name == QStringLiteral("Hint")) {
        SetStoredHint(widget, TextValue(p, layout));
    } else if (name == QStringLiteral("ShowHint")) {
        SetStoredShowHint(widget, BooleanValue(p, layout));
    } else if (name == QStringLiteral("ParentShowHint")) {
        SetStoredParentShowHint(widget, BooleanValue(p, layout));
    } else if (name == QStringLiteral("TabOrder") && !isForm) {
        SetStoredTabOrder(widget, IntegerValue(p, layout));
    } else if (name == QStringLiteral("TabStop") && !isForm) {
        SetStoredTabStop(widget, BooleanValue(p, layout));
    } else if (name == QStringLiteral("Anchors") && !isForm) {
        SetStoredAnchors(widget, SetValue(p, layout));
    } else {
        return false;
    }
    return true;
}

// The Font.* lines of one object, gathered before the font is made.
struct StoredFontGroup {
    std::optional<QString> name;
    std::optional<int> height;
    QStringList style;
    bool stored = false;
};

QString FontName(const StoredFontGroup& font) {
    return font.name.value_or(QStringLiteral("MS Sans Serif"));
}

int FontHeight(const StoredFontGroup& font) {
    return font.height.value_or(-11);
}

// Takes one Font.* line (Name, Height, Style, Color, Charset) into font.
void ReadFontPart(const PropertyLine& p, StoredFontGroup& font, const QString& layout) {
    const QString part = p.name.mid(5);
    font.stored = true;
    if (part == QStringLiteral("Name")) {
        font.name = TextValue(p, layout);
    } else if (part == QStringLiteral("Height")) {
        font.height = IntegerValue(p, layout);
    } else if (part == QStringLiteral("Style")) {
        font.style = SetValue(p, layout);
    } else if (part == QStringLiteral("Color")) {
        if (p.value.kind != LayoutValue::Kind::Identifier || !NamedColor(p.value.text)) {
            FailLayout(layout, p.line, QStringLiteral("Font.Color needs a colour"));
        }
        // Text colours come from the palette, which holds the same system colours.
    } else if (part == QStringLiteral("Charset")) {
        if (p.value.kind != LayoutValue::Kind::Identifier) {
            FailLayout(layout, p.line, QStringLiteral("Font.Charset needs a character set name"));
        }
        // The mapped font covers Latin and Chinese text whatever the character set.
    } else {
        FailLayout(layout, p.line, QStringLiteral("unknown property %1").arg(p.name));
    }
}

// The form's font: every control uses it, and so do message boxes.
void ApplyFormFont(TForm* form, const StoredFontGroup& font) {
    form->SetStoredFont(FontName(font), FontHeight(font));
}

// A control's own font, through its Font property where it has one; a class that ignores
// stored fonts keeps its own. line is where the font was stored.
void ApplyControlFont(QObject* object, const StoredFontGroup& stored, int line,
                      const QString& layout) {
    if (IgnoresStoredProperty(object->metaObject(), QStringLiteral("Font"))) {
        return;
    }
    QFont font = StoredFont(FontName(stored), FontHeight(stored));
    font.setBold(stored.style.contains(QStringLiteral("fsBold")));
    font.setItalic(stored.style.contains(QStringLiteral("fsItalic")));
    font.setUnderline(stored.style.contains(QStringLiteral("fsUnderline")));
    font.setStrikeOut(stored.style.contains(QStringLiteral("fsStrikeOut")));
    if (object->metaObject()->indexOfProperty("Font") >= 0) {
        if (!object->setProperty("Font", font)) {
            FailLayout(layout, line,
                       QStringLiteral("cannot set the font of %1").arg(object->objectName()));
        }
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setFont(font);
    } else {
        FailLayout(layout, line, QStringLiteral("%1 has no font").arg(object->objectName()));
    }
}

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
                       const QHash<QString, QObject*>& byName, const QString& layout) {
    for (const ComponentReference& r : references) {
        QObject* target = byName.value(r.target);
        if (!target) {
            FailLayout(layout, r.line, QStringLiteral("unknown component %1").arg(r.target));
        }
        if (!r.object->setProperty(r.property.toLatin1().constData(),
                                   QVariant::fromValue(target))) {
            FailLayout(layout, r.line,
                       QStringLiteral("%1 cannot refer to %2").arg(r.property, r.target));
        }
    }
}

// Whether a component's property is an event (TNotifyEvent or TKeyPressEvent).
bool IsEventProperty(const QMetaProperty& property) {
    return property.metaType() == QMetaType::fromType<TNotifyEvent>() ||
           property.metaType() == QMetaType::fromType<TKeyPressEvent>();
}

// Binds the event to the form's declared handler that the line names, whose parameters must
// be the event's.
void BindEvent(QObject* object, const QMetaProperty& property, const PropertyLine& p,
               const BoundHandlers& declared, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::Identifier) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs the name of a handler").arg(p.name));
    }
    const bool keyPress = property.metaType() == QMetaType::fromType<TKeyPressEvent>();
    const HandlerSignature expected =
        keyPress ? HandlerSignature::KeyPress : HandlerSignature::Notify;
    const BoundHandler* found = nullptr;
    for (const NamedHandler& handler : declared) {
        if (handler.name != p.value.text) {
            continue;
        }
        if (found) {
            FailLayout(layout, p.line,
                       QStringLiteral("the form declares two handlers named %1").arg(p.value.text));
        }
        found = &handler.call;
    }
    if (!found) {
        FailLayout(layout, p.line, QStringLiteral("the form has no handler %1").arg(p.value.text));
    }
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

// Applies a property of the component's own class from its stored value: a whole number, a
// text, a set, a picture, True or False, a named colour, an enumeration's value name, an
// event (bound to the form's declared handler of that name) or a reference to another
// component (added to references, set later). A property the class accepts and ignores (see
// ClassRegistry.h) is skipped; any other unknown one fails the layout.
void ApplyClassProperty(QObject* object, const PropertyLine& p, const BoundHandlers& handlers,
                        QList<ComponentReference>& references, const QString& layout) {
    const QByteArray name = p.name.toLatin1();
    const int index = object->metaObject()->indexOfProperty(name.constData());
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
    if (!property.write(object, value)) {
        FailLayout(layout, p.line, QStringLiteral("cannot set %1").arg(p.name));
    }
}

// Chains the focus order of each parent's stored controls, at every level below parent, by
// their stored tab order, and takes the Tab key's focus from controls that are no tab stops.
void SetStoredTabOrders(QWidget* parent) {
    // Controls with a tab order, by it; of the same order, in the order of their creation (the
    // position breaks the tie: a plain sort gives the order a stable sort would).
    struct Place {
        int order;
        std::size_t position;
        QWidget* control;
    };
    std::vector<Place> ordered;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!IsStoredControl(child)) {
            continue;
        }
        SetStoredTabOrders(child);
        if (StoredTabOrder(child) >= 0) {
            ordered.push_back({StoredTabOrder(child), ordered.size(), child});
        }
        if (!StoredTabStop(child)) {
            child->setFocusPolicy(
                static_cast<Qt::FocusPolicy>(child->focusPolicy() & ~Qt::TabFocus));
        }
    }
    std::sort(ordered.begin(), ordered.end(), [](const Place& a, const Place& b) {
        return std::tie(a.order, a.position) < std::tie(b.order, b.position);
    });
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        QWidget::setTabOrder(ordered[i - 1].control, ordered[i].control);
    }
}

class Builder {
public:
    Builder(TForm* form, const QString& layout, int pixelsPerInch)
        : form_(form), layout_(layout), pixelsPerInch_(pixelsPerInch) {}

    void Build(const ObjectNode& root) {
        const QString formClass =
            QString::fromLatin1(form_->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (root.className != formClass) {
            FailLayout(
                layout_, root.line,
                QStringLiteral("the layout is of %1, not of %2").arg(root.className, formClass));
        }
        form_->setObjectName(root.name);
        byName_.insert(root.name, form_);
        const StoredGeometry formGeometry = ApplyProperties(form_, root, true);
        for (const ObjectNode& child : root.children) {
            Create(child, form_->ClientArea());
        }
        ResolveReferences(references_, byName_, layout_);
        SetStoredTabOrders(form_->ClientArea());
        form_->FinishLayout(pixelsPerInch_);
        // For the form, Left and Top place the window; Width and Height are its outer size,
        // which the window manager's frame decides here: the stored client size is what the
        // form takes.
        if (formGeometry.left || formGeometry.top) {
            form_->move(formGeometry.left.value_or(0), formGeometry.top.value_or(0));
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
        const ComponentFactory factory = Application->Classes().Find(node.className);
        if (!factory) {
            FailLayout(layout_, node.line, QStringLiteral("unknown class %1").arg(node.className));
        }
        if (byName_.contains(node.name)) {
            FailLayout(layout_, node.line,
                       QStringLiteral("a second component named %1").arg(node.name));
        }
        QObject* object = factory(IsNonVisualMember(node.name) ? form_ : parent);
        if (!object) {
            FailLayout(layout_, node.line,
                       QStringLiteral("class %1 created nothing").arg(node.className));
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
            FailLayout(layout_, node.line,
                       QStringLiteral("the form's member %1 is not of class %2")
                           .arg(node.name, node.className));
        }
        const StoredGeometry geometry = ApplyProperties(object, node, false);
        if (widget && (geometry.left || geometry.top || geometry.width || geometry.height)) {
            widget->setGeometry(geometry.left.value_or(widget->x()),
                                geometry.top.value_or(widget->y()),
                                geometry.width.value_or(widget->width()),
                                geometry.height.value_or(widget->height()));
        }
        for (const ObjectNode& child : node.children) {
            if (!widget) {
                FailLayout(layout_, child.line,
                           QStringLiteral("%1 cannot hold controls").arg(node.name));
            }
            Create(child, widget);
        }
    }

    // Applies the object's stored properties; returns where they place it.
    StoredGeometry ApplyProperties(QObject* object, const ObjectNode& node, bool isForm) {
        auto* widget = qobject_cast<QWidget*>(object);
        StoredFontGroup font;
        int fontLine = node.line;
        StoredGeometry geometry;
        for (const PropertyLine& p : node.properties) {
            if (p.name.startsWith(QStringLiteral("Font."))) {
                ReadFontPart(p, font, layout_);
                fontLine = p.line;
            } else if (!widget || !ApplyCommonProperty(widget, p, isForm, geometry, layout_)) {
                ApplyClassProperty(object, p, form_->DeclaredHandlers(), references_, layout_);
            }
        }
        if (font.stored && isForm) {
            ApplyFormFont(form_, font);
        } else if (font.stored) {
            ApplyControlFont(object, font, fontLine, layout_);
        }
        return geometry;
    }

    TForm* form_;
    QString layout_;
    int pixelsPerInch_;
    QList<QObject*> created_;
    QHash<QString, QObject*> byName_;
    QList<ComponentReference> references_;
};

// Builds the form from its layout's tree: the root object is the form itself, whose class it
// must name; every other object is a component created through the class registry, named,
// given its properties and assigned to the form's member of that name, if the form has one.
// Then references are resolved, tab orders set, the form scaled to a screen of pixelsPerInch
// and placed, and each component's invokable Loaded() called in creation order. Throws
// LayoutError with the line that could not be built.
void BuildForm(TForm* form, const ObjectNode& root, const QString& layout, int pixelsPerInch) {
    Builder(form, layout, pixelsPerInch).Build(root);
}

} // namespace

void ReadForm(TForm* form, const QString& text, const QString& layoutName) {
    ReadForm(form, text, layoutName, platform::ScreenPixelsPerInch());
}

void ReadForm(TForm* form, const QString& text, const QString& layoutName, int pixelsPerInch) {
    BuildForm(form, ParseLayout(text, layoutName), layoutName, pixelsPerInch);
}

void ReadStoredLayout(TForm* form) {
    ReadStoredLayout(form, platform::ScreenPixelsPerInch());
}

void ReadStoredLayout(TForm* form, int pixelsPerInch) {
    const QString name =
        QString::fromLatin1(form->metaObject()->className()).section("::", -1).toUpper();
    const std::optional<QByteArray> layout = ReadStoredFile(QStringLiteral(":/layouts/") + name);
    if (!layout) {
        throw LayoutError(name, 0, QStringLiteral("the stored layout is missing"));
    }
    ReadForm(form, QString::fromUtf8(*layout), name, pixelsPerInch);
}

} // namespace forms
