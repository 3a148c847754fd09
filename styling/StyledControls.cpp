#include "styling/StyledControls.h"

#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "forms/TForm.h"

namespace styling {

QWidget* StyledContainer(QObject* owner) {
    const auto* form = qobject_cast<forms::TForm*>(owner);
    return form != nullptr ? form->ClientArea() : nullptr;
}

forms::TEdit* AsStyledEdit(QObject* object) {
    return qobject_cast<forms::TEdit*>(object);
}

QAbstractButton* AsStyledButton(QObject* object) {
    return qobject_cast<forms::TBitBtn*>(object);
}

} // namespace styling
