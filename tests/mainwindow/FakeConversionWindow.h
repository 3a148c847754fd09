/*
 * Lets a test set up the window's state by assigning the fields directly, which leaves writes at
 * 0, so that afterwards writes counts just the SetText calls, including one that stores the text
 * already there.
 */
#pragma once

#include "mainwindow/ConversionWindow.h"

#include <string>

namespace mainwindow::testing {

// The window's three operations over plain fields, counting the writes.
class FakeConversionWindow : public mainwindow::ConversionWindow {
public:
    bool radioButton1Checked = true;
    std::string edit1;
    std::string edit2;
    int writes = 0;

    bool IsRadioButton1Checked() const override { return radioButton1Checked; }
    std::string Text(mainwindow::ValueBox box) const override {
        return box == mainwindow::ValueBox::Edit1 ? edit1 : edit2;
    }
    void SetText(mainwindow::ValueBox box, const std::string& text) override {
        (box == mainwindow::ValueBox::Edit1 ? edit1 : edit2) = text;
        ++writes;
    }
};

} // namespace mainwindow::testing
