#pragma once

#include "mainwindow/ConversionWindow.h"

namespace mainwindow {

class TForm1;

// What the convert command sees of the converter window: the direction button and the two
// value boxes.
class Form1ConversionWindow : public ConversionWindow {
public:
    explicit Form1ConversionWindow(TForm1& form) : form_(form) {}

    bool IsRadioButton1Checked() const override;
    std::string Text(ValueBox box) const override;
    void SetText(ValueBox box, const std::string& text) override;

private:
    TForm1& form_;
};

} // namespace mainwindow
