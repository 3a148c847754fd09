/*
 * Builds a form's components from the parsed layout tree. The form's own properties are applied
 * first; then Create walks the tree depth first, making each object, naming it, storing it in the
 * form's member and applying its properties. What depends on other components waits until the
 * whole tree exists: references, tab orders, the form's finishing and the Loaded calls. A mismatch
 * goes to FailLayout with its line, and the code after such a call relies on it not returning.
 */
#include "FormBuilder.h"

#include "ClassProperties.h"
#include "CommonProperties.h"
#include "ComponentReferences.h"
#include "FontProperties.h"
#include "LayoutValues.h"
#include "TabOrder.h"
#include "forms/ClassRegistry.h"
#include "forms/StoredProperties.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"

#include <QHash>
#include <QMetaProperty>
#include <QWidget>

namespace forms {

namespace {

class Builder {
public:
    Builder(TForm* form, const QString& layout, int pixelsPerInch)
        : form_(form), layout_(layout), pixelsPerInch_(pixelsPerInch) {}

    void Build(const ObjectNode& root) {
        // The meta-object gives the name with its namespace, the layout without: "forms::TMain" is
        // compared as "TMain".
        const QString formClass =
            QString::fromLatin1(form_->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (root.className != formClass) {
            FailLayout(
                layout_, root.line,
                QStringLiteral("the layout is of %1, not of %2").arg(root.className, formClass));
        }
        form_->setObjectName(root.name);
        // The form is in the table too, so references can name it and no component can take its
        // name.
        byName_.insert(root.name, form_);
        const StoredGeometry formGeometry = ApplyProperties(form_, root, true);
        for (const ObjectNode& child : root.children) {
            Create(child, form_->ClientArea());
        }
        // The queue holds references from the form and from components at any depth, so this must
        // follow the last Create.
        ResolveReferences(references_, byName_, layout_);
        SetStoredTabOrders(form_->ClientArea());
        form_->FinishLayout(pixelsPerInch_);
        // For the form, Left and Top place the window; Width and Height are its outer size,
        // which the window manager's frame decides here: the stored client size is what the
        // form takes.
        if (formGeometry.left || formGeometry.top) {
            // When only one of the two is stored the other counts as 0; when neither is, the
            // window is not moved.
            form_->move(formGeometry.left.value_or(0), formGeometry.top.value_or(0));
        }
        // Objects are told in creation order, a container before its controls, and find references
        // and tab orders already set. The form itself is not in the list.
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
        // Asked by name because the object does not exist yet: its parent must be known before the
        // factory runs.
        const int index = form_->metaObject()->indexOfProperty(name.toLatin1().constData());
        if (index < 0) {
            return false;
        }
        // This is null for a member of a plain type such as int, which then does not count as a
        // component.
        const QMetaObject* memberClass =
            form_->metaObject()->property(index).metaType().metaObject();
        return memberClass && !memberClass->inherits(&QWidget::staticMetaObject);
    }

    void Create(const ObjectNode& node, QWidget* parent) {
        const ComponentFactory factory = Application->Classes().Find(node.className);
        if (!factory) {
            FailLayout(layout_, node.line, QStringLiteral("unknown class %1").arg(node.className));
        }
        // Checked before the factory runs, so an entry in the table is never replaced by a later
        // object.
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
        // Catches a component that the form does not declare as a member, or whose factory chose
        // another parent.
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
        // The member is looked up first because setProperty on an undeclared name would add a
        // dynamic property and return false. For a declared one, the write fails when the object
        // cannot be cast to the member's class.
        if (form_->metaObject()->indexOfProperty(member.constData()) >= 0 &&
            !form_->setProperty(member.constData(), QVariant::fromValue(object))) {
            FailLayout(layout_, node.line,
                       QStringLiteral("the form's member %1 is not of class %2")
                           .arg(node.name, node.className));
        }
        const StoredGeometry geometry = ApplyProperties(object, node, false);
        if (widget && (geometry.left || geometry.top || geometry.width || geometry.height)) {
            // Places that are not stored keep the widget's present value. With only Left 8 and
            // Width 75 stored, a widget at 0, 0 of size 100 by 30 ends at 8, 0 with size 75 by 30.
            widget->setGeometry(geometry.left.value_or(widget->x()),
                                geometry.top.value_or(widget->y()),
                                geometry.width.value_or(widget->width()),
                                geometry.height.value_or(widget->height()));
        }
        for (const ObjectNode& child : node.children) {
            // Tested inside the loop, so a component that is no widget is fine as long as nothing
            // is stored inside it.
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
        // Font lines are set aside, as name, height and style make one font. Other lines are tried
        // as common properties first and as class properties second; an object that is no widget
        // goes straight to the second.
        for (const PropertyLine& p : node.properties) {
            if (p.name.startsWith(QStringLiteral("Font."))) {
                ReadFontPart(p, font, layout_);
                // An error in applying the font is reported at the last Font line, since it
                // belongs to the group as a whole.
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
    // In creation order, for the Loaded pass; the objects belong to their Qt parents, not to this
    // list.
    QList<QObject*> created_;
    QHash<QString, QObject*> byName_;
    QList<ComponentReference> references_;
};

} // namespace

void BuildForm(TForm* form, const ObjectNode& root, const QString& layout, int pixelsPerInch) {
    // The builder lives for this one call, so its name table and queued references are not carried
    // into another form.
    Builder(form, layout, pixelsPerInch).Build(root);
}

} // namespace forms
