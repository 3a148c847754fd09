#pragma once

#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "controls/TRadioButton.h"
#include "forms/TForm.h"

#include <QImage>
#include <functional>

namespace styling {
class TFlatGroupBox;
class TXPMenu;
} // namespace styling

namespace styling_test {

// The convert button's picture: a hollow crimson arrow on off-white (the bottom-left
// pixel's colour, which the button makes transparent).
QImage ArrowGlyph();
inline const QColor kCrimson{151, 41, 56};

// A stand-in for the main window built by hand from the forms classes: classic look, the
// stored font, the value boxes, the flat frame with a radio button and the convert button at
// their stored places, and the styling component, loaded. displayDepth stands for the
// display's bits per pixel; the primary screen's when empty.
struct TestWindow {
    explicit TestWindow(std::function<int()> displayDepth = {});
    ~TestWindow();

    forms::TForm form;
    controls::TEdit* edit1;
    controls::TEdit* edit2;
    styling::TFlatGroupBox* frame;
    controls::TRadioButton* radio1;
    controls::TBitBtn* button;
    styling::TXPMenu* xpMenu;

    // Shows the window and waits until it is active.
    void ShowActive();
};

QRgb Rgb(const QImage& image, int x, int y);
QRgb Rgb(const QColor& color);

// What a widget shows, grabbed.
QImage Grab(QWidget* w);
// The pointer coming into a widget, near its top left corner.
void PointerEnters(QWidget* w);

} // namespace styling_test
