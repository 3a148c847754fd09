#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace styling {
class TFlatGroupBox;
class TXPMenu;
} // namespace styling

namespace styling_test {

// The convert button's picture: a hollow crimson arrow on off-white, the off-white of the
// bottom-left pixel made transparent.
QImage ArrowGlyph();
inline const QColor kCrimson{151, 41, 56};

// A stand-in for the main window built from plain widgets: classic colours, the 13-pixel
// text font, the value boxes, the flat frame with a radio button and the convert button at
// their stored places, and the styling component, loaded.
struct TestWindow {
    TestWindow();
    ~TestWindow();

    QWidget form;
    QLineEdit* edit1;
    QLineEdit* edit2;
    styling::TFlatGroupBox* frame;
    QRadioButton* radio1;
    QPushButton* button;
    styling::TXPMenu* xpMenu;

    // Shows the window and waits until it is active.
    void ShowActive();
};

QRgb Rgb(const QImage& image, int x, int y);
QRgb Rgb(const QColor& color);

} // namespace styling_test
