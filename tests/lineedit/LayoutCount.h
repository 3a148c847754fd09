#pragma once

// How many characters the program has handed to the toolkit's text layout so far: a measure
// of the layout work done, read by the tests before and after what they watch.

#include <QtGlobal>

namespace lineedit_test {

qsizetype CharactersLaidOut();

} // namespace lineedit_test
