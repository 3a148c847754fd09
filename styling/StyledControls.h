#pragma once

class QAbstractButton;
class QObject;
class QWidget;

namespace controls {
class TEdit;
}

namespace styling {

// Which controls the XP look reaches: value boxes and picture buttons whose parent is the
// form's client area.

// The widget whose direct children are styled, for a styling component owned by owner (the
// form); null when the owner is not a form.
QWidget* StyledContainer(QObject* owner);

// The object as a value box or a picture button to style, or null.
controls::TEdit* AsStyledEdit(QObject* object);
QAbstractButton* AsStyledButton(QObject* object);

} // namespace styling
