/*
 * Supplies the accessible interface for TFlatGroupBox through a factory registered with
 * QAccessible, which turns down objects of other classes.
 */
#include "styling/FlatGroupBoxAccessible.h"

#include "forms/keyboard/Mnemonic.h"
#include "styling/TFlatGroupBox.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace styling {

namespace {

class FlatGroupBoxAccessible : public QAccessibleWidget {
public:
    explicit FlatGroupBoxAccessible(TFlatGroupBox* frame)
        : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        // A name set explicitly on the widget takes precedence over the caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return forms::ShownCaption(static_cast<TFlatGroupBox*>(widget())->Caption());
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* FlatGroupBoxFactory(const QString& className, QObject* object) {
    // Qt asks with the object's own class name first and then with those of its base classes, so a
    // subclass is still matched when its base's name comes up.
    if (className != QLatin1String(TFlatGroupBox::staticMetaObject.className())) {
        return nullptr;
    }
    auto* frame = qobject_cast<TFlatGroupBox*>(object);
    return frame ? new FlatGroupBoxAccessible(frame) : nullptr;
}

} // namespace

void InstallFlatGroupBoxAccessible() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(FlatGroupBoxFactory);
    }
}

} // namespace styling
