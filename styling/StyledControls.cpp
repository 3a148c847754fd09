#include "styling/StyledControls.h"

#include <QLineEdit>
#include <QPushButton>

namespace styling {

QWidget* StyledContainer(QObject* owner) {
    return qobject_cast<QWidget*>(owner);
}

QLineEdit* AsStyledEdit(QObject* object) {
    return qobject_cast<QLineEdit*>(object);
}

QAbstractButton* AsStyledButton(QObject* object) {
    auto* button = qobject_cast<QPushButton*>(object);
    return button != nullptr && button->property("Glyph").isValid() ? button : nullptr;
}

} // namespace styling
