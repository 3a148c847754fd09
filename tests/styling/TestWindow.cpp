/*
 * Builds the window that the styling tests share and the helpers that read its pixels. The
 * constructor makes the controls first and then loads a styling component whose display depth a
 * test can replace. Tests then usually call ShowActive, send pointer events and compare grabbed
 * pixels through Rgb, which leaves out the alpha byte.
 */
#include "TestWindow.h"

#include "forms/SystemColors.h"
#include "styling/ClassicLook.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TXPMenu.h"

#include <QApplication>
#include <QEnterEvent>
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
            // The ground colour also fills the bottom-left pixel, which the button takes as its
            // transparent colour.
            glyph.setPixel(x, y, rows[y][x] == '#' ? kCrimson.rgb() : qRgb(235, 234, 225));
        }
    }
    return glyph;
}

namespace {

// The styling component drawing for a display of the depth the test gives (the primary
// screen's when none).
class TXPMenuOnDisplay final : public styling::TXPMenu {
public:
    TXPMenuOnDisplay(QObject* parent, std::function<int()> displayDepth)
        : TXPMenu(parent), displayDepth_(std::move(displayDepth)) {}

protected:
    // Asks the test's function again on each call; an empty function falls back to the base class.
    int DisplayDepth() const override {
        return displayDepth_ ? displayDepth_() : TXPMenu::DisplayDepth();
    }

private:
    std::function<int()> displayDepth_;
};

} // namespace

TestWindow::TestWindow(std::function<int()> displayDepth) {
    styling::ApplyClassicLook();
    form.SetStoredFont("MS Sans Serif", -11);
    form.SetClientWidth(195);
    form.SetClientHeight(123);
    QWidget* client = form.ClientArea();

    edit1 = new controls::TEdit(client);
    edit1->setText("0");
    edit1->setGeometry(46, 5, 146, 21);
    edit2 = new controls::TEdit(client);
    edit2->setGeometry(46, 31, 146, 21);
    frame = new styling::TFlatGroupBox(client);
    frame->setGeometry(11, 59, 97, 57);
    frame->SetCaption(QString::fromUtf8("转换方式(&F)"));
    radio1 = new controls::TRadioButton(frame);
    radio1->setText(QString::fromUtf8("摄氏 -> 华氏"));
    // Relative to the frame: (7, 16) here is (18, 75) in the client area.
    radio1->setGeometry(7, 16, 86, 17);
    radio1->setChecked(true);
    button = new controls::TBitBtn(client);
    button->setGeometry(120, 76, 68, 25);
    button->SetGlyph(ArrowGlyph());
    button->SetCaption(QString::fromUtf8("换算(&C)"));

    xpMenu = new TXPMenuOnDisplay(&form, std::move(displayDepth));
    // Comes after the controls are made and placed. The edits are still 21 high at this point and
    // shrink when the window is shown.
    xpMenu->Loaded();
}

TestWindow::~TestWindow() = default;

void TestWindow::ShowActive() {
    form.show();
    form.activateWindow();
    // A timeout is not reported here, so a test that depends on the focus has to assert it.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&form);
}

QRgb Rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xffffffu;
}
QRgb Rgb(const QColor& color) {
    return color.rgb() & 0xffffffu;
}

QImage Grab(QWidget* w) {
    return w->grab().toImage();
}

void PointerEnters(QWidget* w) {
    // Carries the same point in widget, window and screen coordinates. The real cursor does not
    // move; sendEvent delivers at once, so a grab right afterwards shows the result.
    QEnterEvent enter(QPointF(2, 2), w->mapTo(w->window(), QPointF(2, 2)),
                      w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
}

} // namespace styling_test
