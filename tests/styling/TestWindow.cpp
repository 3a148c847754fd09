#include "TestWindow.h"

#include "forms/SystemColors.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TXPMenu.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace styling_test {

QImage ArrowGlyph() {
    static const char* const rows[16] = {
        "................", "................", "........#.......", "........##......",
        "..#########.....", "..#####.####....", "..####..#####...", "..##.......###..",
        "..##.......###..", "..####..#####...", "..#####.####....", "..#########.....",
        "........##......", "........#.......", "................", "................"};
    QImage glyph(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            glyph.setPixel(x, y, rows[y][x] == '#' ? kCrimson.rgb() : qRgba(235, 234, 225, 0));
        }
    }
    return glyph;
}

TestWindow::TestWindow() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, forms::clBtnFace);
    palette.setColor(QPalette::WindowText, forms::clWindowText);
    palette.setColor(QPalette::Base, forms::clWindow);
    palette.setColor(QPalette::Button, forms::clBtnFace);
    form.setPalette(palette);
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(11);
    form.setFont(font);
    form.resize(195, 123);

    edit1 = new QLineEdit("0", &form);
    edit1->setGeometry(46, 5, 146, 21);
    edit2 = new QLineEdit(&form);
    edit2->setGeometry(46, 31, 146, 21);
    frame = new styling::TFlatGroupBox(&form);
    frame->setGeometry(11, 59, 97, 57);
    frame->SetCaption(QString::fromUtf8("转换方式(&F)"));
    radio1 = new QRadioButton(QString::fromUtf8("摄氏 -> 华氏"), frame);
    radio1->setGeometry(7, 16, 86, 17);
    radio1->setChecked(true);
    button = new QPushButton(&form);
    button->setGeometry(120, 76, 68, 25);
    button->setProperty("Glyph", ArrowGlyph());
    button->setProperty("Caption", QString::fromUtf8("换算(&C)"));

    xpMenu = new styling::TXPMenu(&form);
    xpMenu->Loaded();
}

TestWindow::~TestWindow() = default;

void TestWindow::ShowActive() {
    form.show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&form);
}

QRgb Rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffffu;
}
QRgb Rgb(const QColor& color) {
    return color.rgb() & 0xffffffu;
}

} // namespace styling_test
