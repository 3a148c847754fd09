// The converter window as its stored layout builds it: every control's place, caption and
// hint, the window's own settings, resizing, scrolling and scaling.
#include "forms/FormReader.h"
#include "forms/StoredProperties.h"
#include "forms/SystemColors.h"
#include "forms/TApplication.h"
#include "mainwindow/UnitWd.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the converter window from its stored layout and compares what comes out with values
// written down by hand. Each test makes a fresh form through ReadForm1, so resizing or scrolling
// in one cannot reach another; the overload with a resolution gives the scaled form. Tests of
// places, captions and settings read the form without showing it. Those about scroll bars, window
// states and screen positions show it first and wait for the window system, then let pending
// events run or poll before they look.
std::unique_ptr<mainwindow::TForm1> ReadForm1() {
    auto form = std::make_unique<mainwindow::TForm1>();
    forms::ReadStoredLayout(form.get());
    return form;
}

// The same, scaled for a screen of the given resolution.
std::unique_ptr<mainwindow::TForm1> ReadForm1(int pixelsPerInch) {
    auto form = std::make_unique<mainwindow::TForm1>();
    // The resolution is handed in, so scaling can be tested without a screen of that density.
    forms::ReadStoredLayout(form.get(), pixelsPerInch);
    return form;
}

// What is expected of one visible control; the two components without a window of their own are
// checked in the test of the members.
struct StoredControl {
    const char* name;
    const QMetaObject* type; // the control's own class
    // An object name, or "client" for the form's client area, which is fetched by its accessor and
    // not by name.
    const char* parent;
    // Relative to the parent: RadioButton1 at 7,16 in a frame at 11,59 lies at 18,75 in the client
    // area.
    QRect bounds;
    const char* caption; // Caption, or Text of a value box
    const char* hint;    // as shown
    // Counted afresh within each parent, so Edit1 and RadioButton1 are both 0.
    int tabOrder;        // -1: none
};

// Captions keep the "&" that marks the access key. The bounds also fix the scrolling test's
// numbers: the button ends at 120 + 68 = 188 across and the frame at 59 + 57 = 116 down, so moving
// either control changes that test too.
const StoredControl storedControls[] = {
    {"Label1", &controls::TLabel::staticMetaObject, "client", {4, 8, 40, 13}, "摄氏(&C):", "", -1},
    {"Label2", &controls::TLabel::staticMetaObject, "client", {3, 34, 39, 13}, "华氏(&F):", "", -1},
    {"Edit1",
     &controls::TEdit::staticMetaObject,
     "client",
     {46, 5, 146, 21},
     "0",
     "输入/显示换算的数值",
     0},
    {"Edit2",
     &controls::TEdit::staticMetaObject,
     "client",
     {46, 31, 146, 21},
     "",
     "输入/显示换算的数值",
     1},
    {"FlatGroupBox1",
     &styling::TFlatGroupBox::staticMetaObject,
     "client",
     {11, 59, 97, 57},
     "转换方式(&F)",
     "选择换算的方式",
     2},
    {"RadioButton1",
     &controls::TRadioButton::staticMetaObject,
     "FlatGroupBox1",
     {7, 16, 86, 17},
     "摄氏 -> 华氏",
     "将摄氏度换算成华氏度",
     0},
    {"RadioButton2",
     &controls::TRadioButton::staticMetaObject,
     "FlatGroupBox1",
     {7, 35, 86, 17},
     "华氏 -> 摄氏",
     "将华氏度换算成摄氏度",
     1},
    {"BitBtn1",
     &controls::TBitBtn::staticMetaObject,
     "client",
     {120, 76, 68, 25},
     "换算(&C)",
     "点击这里进行换算",
     3},
};

class StoredControlTest : public ::testing::TestWithParam<StoredControl> {};

TEST_P(StoredControlTest, SitsAtItsStoredPlaceWithItsCaptionAndHint) {
    const StoredControl c = GetParam();
    const auto form = ReadForm1();
    // Searches the whole tree below the form, so the radio buttons inside the frame are found as
    // well.
    auto* control = form->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    // Compares the exact class; an object of a derived class with its own meta-object would fail,
    // where a qobject_cast would let it through.
    EXPECT_EQ(control->metaObject(), c.type);
    const QWidget* expectedParent = QByteArray(c.parent) == "client"
                                        ? form->ClientArea()
                                        : form->findChild<QWidget*>(QString::fromLatin1(c.parent));
    EXPECT_EQ(control->parentWidget(), expectedParent);
    EXPECT_EQ(control->geometry(), c.bounds);
    // The value boxes keep their text under another property name. Asking for a property that does
    // not exist yields an empty string and no error, so the name has to suit the class.
    const char* captionProperty =
        qobject_cast<lineedit::SingleLineEdit*>(control) ? "Text" : "Caption";
    EXPECT_EQ(control->property(captionProperty).toString(), QString::fromUtf8(c.caption));
    EXPECT_EQ(forms::HintOf(control), QString::fromUtf8(c.hint));
    EXPECT_EQ(forms::StoredTabOrder(control), c.tabOrder);
    // Every control uses the window's font.
    EXPECT_EQ(control->font(), form->font());
}

INSTANTIATE_TEST_SUITE_P(Form1, StoredControlTest, ::testing::ValuesIn(storedControls),
                         [](const ::testing::TestParamInfo<StoredControl>& info) {
                             // The control names are plain identifiers, so they can serve as test
                             // names unaltered.
                             return std::string(info.param.name);
                         });

TEST(MainWindowLayoutTest, MembersAreTheStoredComponentsInDeclaredOrder) {
    const auto form = ReadForm1();
    const char* const members[] = {"Edit1",        "Edit2",  "XPMenu1",       "FlatHint1",
                                   "Label1",       "Label2", "FlatGroupBox1", "RadioButton1",
                                   "RadioButton2", "BitBtn1"};
    const QMetaObject* meta = form->metaObject();
    // Below any valid index, so the first member passes the order check.
    int previous = -1;
    for (const char* name : members) {
        // Qt numbers properties in the order they are declared, and gives -1 for an unknown name.
        // Strictly rising indexes therefore prove both that each member exists and that the order
        // holds.
        const int index = meta->indexOfProperty(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_GT(index, previous) << name;
        previous = index;
        QObject* member = form->property(name).value<QObject*>();
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member->objectName(), QString::fromLatin1(name));
        // Controls may sit at any depth below the form. For a component that is no widget the cast
        // gives null, which has no ancestor, and the second half of the condition decides.
        EXPECT_TRUE(form->isAncestorOf(qobject_cast<QWidget*>(member)) ||
                    member->parent() == form.get())
            << name;
    }
    // The two non-visual components belong to the form itself.
    EXPECT_EQ(form->XPMenu1->parent(), form.get());
    EXPECT_EQ(form->FlatHint1->parent(), form.get());
    // The label passes the focus to its box, and it also gives the box its accessible name below.
    EXPECT_EQ(form->Label1->FocusControl(), form->Edit1);
    EXPECT_EQ(form->Label2->FocusControl(), form->Edit2);
    // For assistive technology the value boxes are named after their labels and described
    // by their hints.
    for (auto [box, name] :
         {std::pair{form->Edit1, "摄氏(C):"}, std::pair{form->Edit2, "华氏(F):"}}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr);
        // The name is the label's caption without the access key's "&": "摄氏(&C):" is read out as
        // "摄氏(C):".
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name));
        EXPECT_EQ(accessible->text(QAccessible::Description),
                  QStringLiteral("输入/显示换算的数值"));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
}

TEST(MainWindowLayoutTest, WindowHasItsStoredSettings) {
    const auto form = ReadForm1();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quindrel V1.0"));
    EXPECT_EQ(form->pos(), QPoint(349, 236));
    EXPECT_EQ(form->size(), QSize(195, 123));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), forms::clBtnFace);
    // QFontInfo reports the font really in use, not the one asked for, so this fails on a machine
    // without that font. The text heights and scaled sizes expected in these tests depend on it.
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(form->font().pixelSize(), 11);
    // The 13 in the 20/13 by which the scaling test's bounds grow.
    EXPECT_EQ(form->MeasuredTextHeight(), 13);
    EXPECT_EQ(forms::HintOf(form.get()), QString()); // the bare form shows no hint
}

TEST(MainWindowLayoutTest, StartsWithZeroInTheCelsiusBoxAndCelsiusToFahrenheitChecked) {
    const auto form = ReadForm1();
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Edit2->text(), QString());
    // The starting direction matches the "0" in Edit1, so a first click has something to convert.
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->RadioButton2->isChecked());
}

TEST(MainWindowLayoutTest, ButtonPictureIsTheHollowArrowWithItsBackgroundTransparent) {
    const auto form = ReadForm1();
    const QImage glyph = form->BitBtn1->Glyph();
    // Stops here on a wrong size, since the loops below would read pixels outside a smaller
    // picture.
    ASSERT_EQ(glyph.size(), QSize(16, 16));
    // One character per pixel, top row first: "#" is the arrow's colour, "." is transparent.
    const char* const rows[] = {
        "................", "................", "........#.......", "........##......",
        "..#########.....", "..#####.####....", "..####..#####...", "..##.......###..",
        "..##.......###..", "..####..#####...", "..#####.####....", "..#########.....",
        "........##......", "........#.......", "................", "................"};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor pixel = glyph.pixelColor(x, y);
            if (rows[y][x] == '#') {
                EXPECT_EQ(pixel, QColor(151, 41, 56)) << x << "," << y;
            } else {
                // Only the alpha is compared; whatever colour lies under a fully transparent pixel
                // cannot be seen.
                EXPECT_EQ(pixel.alpha(), 0) << x << "," << y;
            }
        }
    }
}

TEST(MainWindowLayoutTest, ApplicationIconIsTheFlaskOf32By32) {
    const QIcon icon = forms::Application->Icon();
    ASSERT_FALSE(icon.isNull());
    // An icon can also supply this size by shrinking a larger picture, so the size itself has to
    // be among those available.
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(32, 32).toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);           // the corners are transparent
    EXPECT_EQ(image.pixelColor(15, 25), QColor(0, 0, 128)); // dark-blue liquid
}

TEST(MainWindowLayoutTest, WideningWidensOnlyTheValueBoxes) {
    const auto form = ReadForm1();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Places before the resize, by object name; the loop after it looks each stored control up
    // again.
    QHash<QString, QRect> before;
    for (QWidget* w : form->ClientArea()->findChildren<QWidget*>()) {
        before.insert(w->objectName(), w->geometry());
    }
    // At the stored size of 195 by 123 the controls' extent of 188 by 116 fits, so neither bar is
    // needed.
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->verticalScrollBar()->isVisible());

    form->resize(295, 123);
    QCoreApplication::processEvents();
    for (QWidget* w : form->ClientArea()->findChildren<QWidget*>()) {
        // The search also returns widgets that are not from the stored layout, and nothing is
        // claimed about how those move.
        if (!forms::IsStoredControl(w)) {
            continue;
        }
        QRect expected = before.value(w->objectName());
        if (w == form->Edit1 || w == form->Edit2) {
            // The window grows from 195 to 295, and the boxes take up all 100 pixels.
            expected.setWidth(expected.width() + 100);
        }
        EXPECT_EQ(w->geometry(), expected) << w->objectName().toStdString();
    }
    // QRect::right() is the last column inside, hence the + 1: 46 + 246 = 292, which keeps the gap
    // of 3 that the box had at width 195.
    EXPECT_EQ(form->Edit1->geometry().right() + 1, 295 - 3);
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible());
}

TEST(MainWindowLayoutTest, SmallClientAreaScrollsInStepsOfEightPixels) {
    const auto form = ReadForm1();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The far edges of the button (120 + 68) and of the frame (59 + 57).
    EXPECT_EQ(form->ScrollRange(), QSize(188, 116));

    form->resize(188, 116); // exactly the controls' extent: no scroll bar
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->verticalScrollBar()->isVisible());

    // Smaller than the extent both ways, so both bars must appear.
    form->resize(150, 100);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->horizontalScrollBar()->singleStep(), 8);
    EXPECT_EQ(form->verticalScrollBar()->singleStep(), 8);
    // Scrolled to the end, the button's right edge and the frame's bottom edge show.
    form->horizontalScrollBar()->setValue(form->horizontalScrollBar()->maximum());
    form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
    // The point one past the button's last column; it equals the viewport's width exactly when the
    // button ends flush with the visible area, with no blank strip after it.
    const QPoint buttonRight =
        form->BitBtn1->mapTo(form->viewport(), QPoint(form->BitBtn1->width(), 0));
    EXPECT_EQ(buttonRight.x(), form->viewport()->width());
    const QPoint frameBottom =
        form->FlatGroupBox1->mapTo(form->viewport(), QPoint(0, form->FlatGroupBox1->height()));
    EXPECT_EQ(frameBottom.y(), form->viewport()->height());
}

// Asked for at launch, before the window first shows, a maximize is honoured although the
// window has no maximize box; once it shows, every later one is undone.
TEST(MainWindowLayoutTest, OpensMaximizedWhenAskedAtLaunchButRefusesLaterMaximizes) {
    const auto launchedMaximized = ReadForm1();
    launchedMaximized->showMaximized();
    launchedMaximized->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(launchedMaximized.get()));
    // The request came before the first show, so it stands.
    EXPECT_TRUE(launchedMaximized->windowState() & Qt::WindowMaximized);
    const auto maximized = [](QWidget* window) {
        return window->windowState().testFlag(Qt::WindowMaximized);
    };
    launchedMaximized->showNormal();
    QCoreApplication::processEvents(); // the platform's word of it too
    // The window has to be back to normal first, or the wait below could not show that a new
    // request was undone.
    ASSERT_FALSE(maximized(launchedMaximized.get()));
    launchedMaximized->showMaximized();
    // Maximized at once; undone from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !maximized(launchedMaximized.get()); }, 10000));

    // A second window, first shown at its normal size, refuses a maximize as well; having been
    // launched maximized is not what brings the refusal about.
    const auto form = ReadForm1();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->showMaximized();
    // Polls while events run, for up to ten seconds, because the window system may take a while to
    // answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !maximized(form.get()); }, 10000));
}

TEST(MainWindowLayoutTest, DirectionButtonsReportTheirWholeRectangleToAssistiveTechnology) {
    const auto form = ReadForm1();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (QWidget* button :
         {static_cast<QWidget*>(form->RadioButton1), static_cast<QWidget*>(form->RadioButton2)}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        // Accessible rectangles are in screen coordinates, so the button's corner is mapped there;
        // 86 by 17 is the stored size of both buttons.
        EXPECT_EQ(accessible->rect(), QRect(button->mapToGlobal(QPoint(0, 0)), QSize(86, 17)))
            << button->objectName().toStdString();
    }
}

// Bounds relative to the parent, as in StoredControl; the radio buttons scale within their frame.
struct ScaledControl {
    const char* name;
    QRect bounds;
};

// At 144 dpi the font's height -11 becomes -17 (text height 20), and every control's edges
// scale by 20/13, rounded to the nearest pixel; the value boxes then take the height of the
// font, 20 + 8.
TEST(MainWindowScalingTest, At144DpiTheFontAndTheControlsScale) {
    const auto form = ReadForm1(144);

    EXPECT_EQ(form->font().pixelSize(), 17);
    EXPECT_EQ(form->MeasuredTextHeight(), 20);
    EXPECT_EQ(form->size(), QSize(195, 123)); // the window's size is not scaled
    // Edges are rounded, not widths. BitBtn1 runs from 120 to 188, which scale to 184.6 and 289.2
    // and round to 185 and 289, so it is 104 wide; scaling its width of 68 alone would give 105.
    // Edit1's top edge goes from 5 to 7.7, so 8, and its height of 28 comes from the font.
    const ScaledControl scaled[] = {
        {"Label1", {6, 12, 62, 20}},          {"Label2", {5, 52, 60, 20}},
        {"Edit1", {71, 8, 224, 28}},          {"Edit2", {71, 48, 224, 28}},
        {"FlatGroupBox1", {17, 91, 149, 87}}, {"RadioButton1", {11, 25, 132, 26}},
        {"RadioButton2", {11, 54, 132, 26}},  {"BitBtn1", {185, 117, 104, 38}},
    };
    for (const ScaledControl& c : scaled) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.bounds) << c.name;
        EXPECT_EQ(control->font().pixelSize(), 17) << c.name;
    }
    // The scroll bars take up the overflow.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Again the far edges of the button (185 + 104) and the frame (91 + 87), now beyond the
    // unscaled window of 195 by 123 in both directions.
    EXPECT_EQ(form->ScrollRange(), QSize(289, 178));
    EXPECT_TRUE(form->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->verticalScrollBar()->isVisible());
}

} // namespace
