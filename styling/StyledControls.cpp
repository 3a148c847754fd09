/*
 * Sorts objects by their run-time class for the styling code; a null object, or one of another
 * class, gives null.
 */
#include "styling/StyledControls.h"

#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "forms/TForm.h"

namespace styling {

QWidget* StyledContainer(QObject* owner) {
    const auto* form = qobject_cast<forms::TForm*>(owner);
    return form != nullptr ? form->ClientArea() : nullptr;
}

controls::TEdit* AsStyledEdit(QObject* object) {
    return qobject_cast<controls::TEdit*>(object);
}

QAbstractButton* AsStyledButton(QObject* object) {
    return qobject_cast<controls::TBitBtn*>(object);
}

} // namespace styling
