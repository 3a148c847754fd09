#pragma once

// How many times the toolkit has had text shaped (HarfBuzz's hb_shape_full, which every text
// layout and text measure of the toolkit goes through): a count of all the layout work done,
// the box's own layouts and the toolkit's measures (font metrics of a text) alike, whatever
// the fonts installed. The test program's own hb_shape_full counts each call and hands it to
// HarfBuzz's.

namespace lineedit_test {

long TextsShaped();

} // namespace lineedit_test
