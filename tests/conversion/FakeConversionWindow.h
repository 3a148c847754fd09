/*
 * Lets code that drives a ConversionWindow run without a real one: a test sets the public fields,
 * and Text and SetText work on the same two strings.
 */
#pragma once

#include "conversion/ConversionWindow.h"

#include <string>

namespace conversion::testing {

// The window's three operations over plain fields, counting the writes.
class FakeConversionWindow : public ConversionWindow {
public:
    bool radioButton1Checked = true;
    std::string edit1;
    std::string edit2;
    int writes = 0;

    bool IsRadioButton1Checked() const override { return radioButton1Checked; }
    std::string Text(ValueBox box) const override { return box == ValueBox::Edit1 ? edit1 : edit2; }
    void SetText(ValueBox box, const std::string& text) override {
        (box == ValueBox::Edit1 ? edit1 : edit2) = text;
        // Counts calls, even one that leaves the text unchanged.
        ++writes;
    }
};

} // namespace conversion::testing
