#pragma once

#include "forms/EventHandlers.h"
#include "forms/Keyboard.h"
#include "lineedit/SingleLineEdit.h"

namespace controls {

// A single-line edit box. Each character typed into it (see TypedCharacter) is first handed
// to its OnKeyPress handler, which may discard it by setting it to 0; a character that
// passes is typed: a printable one is inserted, Backspace deletes, a control character does
// what a classic edit box does with it (Ctrl+C copies, ...). Keys that type no character edit
// as usual; Up and Down move the caret like Left and Right. Text that arrives otherwise
// (paste from the context menu, Shift+Insert, an input method) is not filtered. A right
// click that gives it the focus selects its whole text. The box holds text of any length. It
// takes typed text, so the form leaves it its characters and arrow keys (see TypedTextControl).
class TEdit : public lineedit::SingleLineEdit, public forms::TypedTextControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(forms::TKeyPressEvent OnKeyPress READ OnKeyPress WRITE SetOnKeyPress)

public:
    explicit TEdit(QWidget* parent = nullptr);

    forms::TKeyPressEvent OnKeyPress() const { return onKeyPress_; }
    void SetOnKeyPress(const forms::TKeyPressEvent& handler) { onKeyPress_ = handler; }

    // Called once the layout is read (and scaled): the box takes the height of its font.
    Q_INVOKABLE void Loaded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void TypeCharacter(char key);

    forms::TKeyPressEvent onKeyPress_;
};

} // namespace controls
