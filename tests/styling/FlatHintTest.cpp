#include "ManualTimeFlatHint.h"
#include "TestWindow.h"

#include "forms/StoredProperties.h"
#include "forms/StoredValues.h"
#include "styling/TFlatHintWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using namespace styling_test;

// The test window with its hints and the hint component loaded, on a time the test sets.
struct HintedWindow {
    TestWindow w;
    ManualTimeFlatHint* hint;

    HintedWindow() {
        forms::SetStoredShowHint(&w.form, true);
        forms::SetStoredHint(w.edit1, QString::fromUtf8("输入/显示换算的数值"));
        forms::SetStoredHint(w.button, QString::fromUtf8("点击这里进行换算"));
        hint = new ManualTimeFlatHint(&w.form);
        hint->SetFont(forms::StoredFont("MS Sans Serif", -11));
        hint->Loaded();
        w.form.move(100, 100);
        w.ShowActive();
    }

    void MoveTo(QWidget* widget, QPoint at, qint64 t) {
        hint->Set(t);
        QTest::mouseMove(widget, at);
    }
    bool ShowingAt(qint64 t) {
        hint->Set(t);
        hint->GoOffIfDue();
        return hint->HintWindow()->isVisible();
    }
};

TEST(TFlatHint, RestingOnTheButtonShowsItsHintBelowRightOfThePointer) {
    HintedWindow h;
    const QPoint at(30, 12);
    h.MoveTo(h.w.button, at, 1000);
    // The wait starts at 1000 and lasts 500 ms, so 1499 is the last moment without a hint.
    EXPECT_FALSE(h.ShowingAt(1499));
    ASSERT_TRUE(h.ShowingAt(1500));
    styling::TFlatHintWindow* window = h.hint->HintWindow();
    EXPECT_EQ(window->Text(), QString::fromUtf8("点击这里进行换算"));
    const QPoint pointer = h.w.button->mapToGlobal(at);
    const QFont font = forms::StoredFont("MS Sans Serif", -11);
    // The 12 pixel offset both ways is the one for a pointer in the upper left quarter of the
    // screen, which is why the fixture moves the form to (100, 100).
    EXPECT_EQ(window->geometry(),
              QRect(pointer + QPoint(12, 12), styling::FlatHintSize(window->Text(), font, 200)));
    // Shown at 1500 and kept for 5000 ms, the hint is still there at 6499 and gone at 6500.
    EXPECT_TRUE(h.ShowingAt(6499));
    EXPECT_FALSE(h.ShowingAt(6500));
}

TEST(TFlatHint, ClickHidesAtOnceAndLabelsOrTheBareWindowShowNone) {
    HintedWindow h;
    h.MoveTo(h.w.edit1, QPoint(20, 5), 0);
    ASSERT_TRUE(h.ShowingAt(500));
    // Input arrives at the window first, as from the window system.
    QTest::mouseClick(h.w.form.windowHandle(), Qt::LeftButton, {},
                      h.w.edit1->mapTo(&h.w.form, QPoint(20, 5)));
    EXPECT_FALSE(h.hint->HintWindow()->isVisible());
    // Without the click the hint would have lasted until 500 + 5000 = 5500, so being hidden at
    // 5000 is not the timeout at work.
    EXPECT_FALSE(h.ShowingAt(5000));

    // The bare client area has no hint.
    h.MoveTo(h.w.form.ClientArea(), QPoint(5, 100), 6000);
    EXPECT_FALSE(h.ShowingAt(7000));
}

// The toolkit drops a movement to the position it last knew: when the pointer leaves the
// window and comes back to the very pixel where it left, only the window's Enter tells.
TEST(TFlatHint, ComingBackToThePixelWhereThePointerLeftStartsTheWait) {
    HintedWindow h;
    const QPoint at(30, 12);
    h.MoveTo(h.w.button, at, 0);
    QWindow* window = h.w.form.windowHandle();
    h.hint->Set(100);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window, &leave);
    EXPECT_FALSE(h.ShowingAt(1000));

    const QPointF local = h.w.button->mapTo(&h.w.form, at);
    QEnterEvent enter(local, local, window->mapToGlobal(local));
    h.hint->Set(2000);
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_FALSE(h.ShowingAt(2499));
    EXPECT_TRUE(h.ShowingAt(2500));
    EXPECT_EQ(h.hint->HintWindow()->Text(), QString::fromUtf8("点击这里进行换算"));
}

TEST(TFlatHint, KeyPressHidesTheHint) {
    HintedWindow h;
    h.MoveTo(h.w.button, QPoint(30, 12), 0);
    ASSERT_TRUE(h.ShowingAt(500));
    QTest::keyClick(h.w.form.windowHandle(), Qt::Key_Shift);
    // The clock still stands at 500 and CheckTime is not called again, so only the key press can
    // have hidden the hint.
    EXPECT_FALSE(h.hint->HintWindow()->isVisible());
}

} // namespace
