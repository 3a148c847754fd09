#pragma once

// The edit control with its count of characters laid out in view: a measure of the layout work
// done, read by the tests before and after what they watch.

#include "lineedit/SingleLineEdit.h"

namespace lineedit_test {

class LayoutCountingEdit : public lineedit::SingleLineEdit {
public:
    using lineedit::SingleLineEdit::CharactersLaidOut;
};

} // namespace lineedit_test
