#pragma once

namespace forms {

// What a control says it is by deriving from this: one that takes typed text and uses the
// arrow keys itself (an edit box). The form's keyboard handling (DialogKeys) leaves it its
// characters, arrows, Enter and Esc; other controls get them as a dialog's controls do.
class TypedTextControl {
public:
    virtual ~TypedTextControl() = default;

protected:
    TypedTextControl() = default;
    TypedTextControl(const TypedTextControl&) = default;
    TypedTextControl& operator=(const TypedTextControl&) = default;
};

} // namespace forms
