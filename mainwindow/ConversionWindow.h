#pragma once

#include <string>

namespace mainwindow {

// The value boxes of the converter window.
enum class ValueBox { Edit1, Edit2 };

// What the convert command needs of the window: the direction and the two boxes' texts.
// Texts are UTF-8.
class ConversionWindow {
public:
    virtual ~ConversionWindow() = default;
    // Checked means Celsius to Fahrenheit.
    virtual bool IsRadioButton1Checked() const = 0;
    virtual std::string Text(ValueBox box) const = 0;
    virtual void SetText(ValueBox box, const std::string& text) = 0;
};

} // namespace mainwindow
