// The edit control against the toolkit's line edit: the same scripted interactions on a bare
// SingleLineEdit and on a QLineEdit, compared after every step (text, caret, selection, undo
// and redo, the signals in their order, the clipboard and the primary selection, what
// assistive technology reads and is told). Every difference kept is in the table of kept
// differences below, with its reason.
#include "BoxProbe.h"
#include "DoubleClickTime.h"
#include "lineedit/LineEditModel.h"
#include "tests/TestNames.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace lineedit_test {
namespace {

// ---- Scripts ------------------------------------------------------------------------

struct Scene {
    Box& box;
    Box& other;
    QStringList* observed;
};

struct Step {
    QString what;
    std::function<void(Scene&)> run;
    bool atAPoint = false; // a press, move, release or click that puts the caret at a point
};

// A key pressed and released, named as the keyboard's keys are ("Ctrl+Shift+Z"), the name
// perhaps followed by words on the step ("Left collapses").
Step Key(const char* what) {
    const QString name = QString::fromUtf8(what);
    const QKeySequence keys =
        QKeySequence::fromString(name.section(QLatin1Char(' '), 0, 0), QKeySequence::PortableText);
    return {name, [=](Scene& s) {
                ASSERT_EQ(keys.count(), 1) << "not the name of a key: " << name.toStdString();
                QTest::keyClick(s.box.Widget(), keys[0].key(), keys[0].keyboardModifiers());
            }};
}

// Keys one after another.
std::vector<Step> Keys(std::initializer_list<const char*> names) {
    std::vector<Step> steps;
    for (const char* name : names) {
        steps.push_back(Key(name));
    }
    return steps;
}

Step Typing(const QString& text) {
    return {QStringLiteral("type ") + text,
            [=](Scene& s) { QTest::keyClicks(s.box.Widget(), text); }};
}

Step Call(const char* what, std::function<void(Box&)> call) {
    return {QString::fromUtf8(what), [=](Scene& s) { call(s.box); }};
}

Step SetClipboard(const QString& text, QClipboard::Mode mode = QClipboard::Clipboard) {
    return {QStringLiteral("clipboard holds ") + text,
            [=](Scene&) { QGuiApplication::clipboard()->setText(text, mode); }};
}

Step Press(const char* what, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {}) {
    return {QString::fromUtf8(what),
            [=](Scene& s) { QTest::mousePress(s.box.Widget(), button, modifiers, at); }, true};
}

Step MoveTo(const char* what, QPoint at) {
    return {QString::fromUtf8(what), [=](Scene& s) { QTest::mouseMove(s.box.Widget(), at); }, true};
}

Step Release(const char* what, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {}) {
    return {QString::fromUtf8(what),
            [=](Scene& s) { QTest::mouseRelease(s.box.Widget(), button, modifiers, at); }, true};
}

Step Click(const char* what, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    return {QString::fromUtf8(what),
            [=](Scene& s) { QTest::mouseClick(s.box.Widget(), button, {}, at); }, true};
}

Step DoubleClick(const char* what, QPoint at) {
    return {QString::fromUtf8(what),
            [=](Scene& s) { QTest::mouseDClick(s.box.Widget(), Qt::LeftButton, {}, at); }};
}

// The double-click time passing: a click after it is a click again, wherever it lands. Up to
// here every click is within it, however long the steps take (see DoubleClickTime.h).
Step DoubleClickTimePasses() {
    return {QStringLiteral("the double-click time passes"), [](Scene& s) {
                s.observed->append(QStringLiteral("double-click timers ended: %1")
                                       .arg(EndDoubleClickTime(s.box.Widget())));
            }};
}

// Text dropped at a point, as it comes from another program.
Step Drop(const char* what, QPoint at, const QString& text, bool onOther = false) {
    return {
        QString::fromUtf8(what), [=](Scene& s) {
            QWidget* target = onOther ? s.other.Widget() : s.box.Widget();
            QMimeData data;
            data.setText(text);
            const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &move);
            s.observed->append(
                QStringLiteral("drop %1").arg(move.isAccepted() ? "accepted" : "refused"));
            if (move.isAccepted()) {
                QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, {});
                QCoreApplication::sendEvent(target, &drop);
                s.observed->append(
                    QStringLiteral("dropped %1").arg(drop.isAccepted() ? "accepted" : "refused"));
                if (onOther) {
                    s.observed->append(QStringLiteral("other box: ") + s.other.Text());
                }
            }
        }};
}

// The window system's request for a context menu at a point (on a right press, with the
// mouse): whether a menu opens; one that opens is closed again.
Step ContextMenuRequest(const char* what, QPoint at) {
    return {QString::fromUtf8(what), [=](Scene& s) {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                        s.box.Widget()->mapToGlobal(at));
                QCoreApplication::sendEvent(s.box.Widget(), &event);
                QWidget* popup = QApplication::activePopupWidget();
                s.observed->append(QStringLiteral("a menu opens: %1").arg(popup != nullptr));
                if (popup != nullptr) {
                    popup->close();
                }
            }};
}

// The entries of the context menu as they read without shortcuts, with their enabled state
// and how assistive technology sees the menu; then, if asked, triggers one entry.
Step Menu(const char* what, const char* trigger = nullptr) {
    return {
        QString::fromUtf8(what), [=](Scene& s) {
            std::unique_ptr<QMenu> menu(s.box.ContextMenu());
            QStringList entries;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->menu() != nullptr) {
                    continue; // the toolkit's control character submenu
                }
                const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
                entries.append(action->isSeparator() ? QStringLiteral("|")
                                                     : text + (action->isEnabled() ? "+" : "-"));
                if (trigger != nullptr &&
                    text == QCoreApplication::translate("QLineEdit", trigger)) {
                    chosen = action;
                }
            }
            while (!entries.isEmpty() && entries.last() == QStringLiteral("|")) {
                entries.removeLast();
            }
            s.observed->append(QStringLiteral("menu ") + entries.join(QLatin1Char(' ')));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu.get());
            s.observed->append(
                QStringLiteral("menu role %1").arg(accessible ? accessible->role() : -1));
            if (trigger != nullptr) {
                ASSERT_NE(chosen, nullptr) << trigger;
                chosen->trigger();
            }
        }};
}

QAccessibleEditableTextInterface* Editable(Box& box) {
    return QAccessible::queryAccessibleInterface(box.Widget())->editableTextInterface();
}

Step AccessibleInsert(int offset, const QString& text) {
    return {QStringLiteral("assistive technology inserts at %1").arg(offset),
            [=](Scene& s) { Editable(s.box)->insertText(offset, text); }};
}

Step AccessibleDelete(int start, int end) {
    return {QStringLiteral("assistive technology deletes %1-%2").arg(start).arg(end),
            [=](Scene& s) { Editable(s.box)->deleteText(start, end); }};
}

Step AccessibleReplace(int start, int end, const QString& text) {
    return {QStringLiteral("assistive technology replaces %1-%2").arg(start).arg(end),
            [=](Scene& s) { Editable(s.box)->replaceText(start, end, text); }};
}

Step AccessibleSetValue(const QString& text) {
    return {QStringLiteral("assistive technology sets the value"), [=](Scene& s) {
                QAccessible::queryAccessibleInterface(s.box.Widget())
                    ->setText(QAccessible::Value, text);
            }};
}

Step AccessibleSelect(int start, int end) {
    return {QStringLiteral("assistive technology selects %1-%2").arg(start).arg(end),
            [=](Scene& s) {
                QAccessible::queryAccessibleInterface(s.box.Widget())
                    ->textInterface()
                    ->setSelection(0, start, end);
            }};
}

// Input method events, in the coordinates the box itself reported to the input method.
int ImCursor(Box& box) {
    return box.Widget()->inputMethodQuery(Qt::ImCursorPosition).toInt();
}

Step Preedit(const QString& text) {
    return {QStringLiteral("input method composes ") + text, [=](Scene& s) {
                QInputMethodEvent event(
                    text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                        static_cast<int>(text.size()), 1)});
                QCoreApplication::sendEvent(s.box.Widget(), &event);
            }};
}

Step Commit(const QString& text, int replaceFrom = 0, int replaceLength = 0) {
    return {QStringLiteral("input method commits ") + text, [=](Scene& s) {
                QInputMethodEvent event;
                event.setCommitString(text, replaceFrom, replaceLength);
                QCoreApplication::sendEvent(s.box.Widget(), &event);
            }};
}

// An input method's selection of the characters [caret + from, caret + to).
Step ImSelect(int from, int to) {
    return {QStringLiteral("input method selects %1 to %2 from the caret").arg(from).arg(to),
            [=](Scene& s) {
                const int caret = ImCursor(s.box);
                QInputMethodEvent event(QString(),
                                        {QInputMethodEvent::Attribute(QInputMethodEvent::Selection,
                                                                      caret + from, to - from)});
                QCoreApplication::sendEvent(s.box.Widget(), &event);
            }};
}

struct Script {
    const char* what;
    std::vector<Step> steps;
};

// Points inside the box, above, below and beside it (the box is 146 by 21 pixels).
const QPoint nearStart(6, 10);
const QPoint middle(40, 10);
const QPoint further(70, 10);
const QPoint above(40, -30);
const QPoint below(40, 60);
const QPoint leftOf(-40, 10);
const QPoint rightOf(200, 10);

const Qt::KeyboardModifiers shift = Qt::ShiftModifier;

// Moves and edits by keyboard, run on every sample text.
std::vector<Step> KeyboardTour() {
    return Keys({"Home",
                 "Right",
                 "Right",
                 "Shift+Right",
                 "Shift+Right",
                 "Left collapses",
                 "Ctrl+Right",
                 "Ctrl+Shift+Right",
                 "Ctrl+Left",
                 "Ctrl+Shift+Left",
                 "End",
                 "Shift+Left",
                 "Shift+Home",
                 "Shift+End",
                 "Left",
                 "Backspace",
                 "Backspace",
                 "Home",
                 "Delete",
                 "Delete",
                 "Shift+End",
                 "Ctrl+Insert",
                 "Shift+Delete",
                 "Shift+Insert",
                 "Shift+Insert again",
                 "Ctrl+Z",
                 "Ctrl+Z",
                 "Ctrl+Z",
                 "Ctrl+Shift+Z",
                 "Ctrl+A",
                 "Right",
                 "Ctrl+Backspace",
                 "Ctrl+Delete"});
}

const Script scripts[] = {
    {"typing and undo",
     {Typing(QStringLiteral("12")), Key("Left"), Typing(QStringLiteral("-5")), Key("Ctrl+Z"),
      Key("Ctrl+Z"), Key("Ctrl+Shift+Z"), Key("Ctrl+Y")}},
    {"backspaces and deletes in a row are one undo step",
     {Key("Backspace"), Key("Backspace"), Key("Home"), Key("Delete"), Key("Delete"), Key("Ctrl+Z"),
      Key("Ctrl+Z"), Key("Ctrl+Z")}},
    {"backspace and delete with a selection",
     {Key("Home"), Key("Shift+Right"), Key("Backspace"), Key("Shift+End"), Key("Delete"),
      Key("Ctrl+Z")}},
    {"clipboard keys",
     {SetClipboard(QStringLiteral("77")), Key("Shift+Home"), Key("Ctrl+Insert"),
      Key("Shift+Delete"), Key("Shift+Insert"),
      SetClipboard(QStringLiteral("8"), QClipboard::Selection), Key("Ctrl+Shift+Insert"),
      Key("Ctrl+V"), Key("Ctrl+C with nothing selected"), Key("Ctrl+X with nothing selected")}},
    {"the public edits",
     {Call("cursorWordBackward", [](Box& b) { b.CursorWordBackward(false); }),
      Call("backspace", [](Box& b) { b.Backspace(); }),
      Call("backspace", [](Box& b) { b.Backspace(); }), Call("del", [](Box& b) { b.Del(); }),
      Call("insert", [](Box& b) { b.Insert(QStringLiteral("9")); }),
      Call("undo", [](Box& b) { b.Undo(); }), Call("redo", [](Box& b) { b.Redo(); }),
      Call("select", [](Box& b) { b.SetSelection(1, 2); }), Call("cut", [](Box& b) { b.Cut(); }),
      Call("paste", [](Box& b) { b.Paste(); }), Call("copy", [](Box& b) { b.Copy(); }),
      Call("setText", [](Box& b) { b.SetText(QStringLiteral("5")); }),
      Call("undo after setText", [](Box& b) { b.Undo(); })}},
    {"a read-only box",
     {Call("set read-only", [](Box& b) { b.SetReadOnly(true); }),
      SetClipboard(QStringLiteral("4")),
      Typing(QStringLiteral("1")),
      Key("Backspace"),
      Key("Home"),
      Key("Delete"),
      Key("Shift+End"),
      Key("Shift+Delete"),
      Key("Shift+Insert"),
      Key("Ctrl+Insert"),
      Call("backspace", [](Box& b) { b.Backspace(); }),
      Call("del", [](Box& b) { b.Del(); }),
      Call("insert", [](Box& b) { b.Insert(QStringLiteral("9")); }),
      Call("cut", [](Box& b) { b.Cut(); }),
      Call("paste", [](Box& b) { b.Paste(); }),
      Menu("the menu"),
      AccessibleInsert(0, QStringLiteral("5")),
      AccessibleDelete(0, 1),
      AccessibleReplace(0, 1, QStringLiteral("5")),
      Preedit(QStringLiteral("拼")),
      Commit(QStringLiteral("拼音")),
      Drop("a drop", middle, QStringLiteral("33"))}},
    {"mouse clicks and drags",
     {Click("a click", middle), Press("a press", nearStart), MoveTo("a drag", further),
      MoveTo("past the right edge", rightOf), MoveTo("past the left edge", leftOf),
      MoveTo("above the box", above), MoveTo("below the box", below),
      Release("released below", below), Press("a shift+press", middle, Qt::LeftButton, shift),
      Release("released", middle), DoubleClick("a double click", middle),
      Click("a third click", middle), DoubleClickTimePasses(),
      Click("a click in the same place after it", middle), Click("a click further on", further)}},
    {"a drag above the box selects to the start",
     {Key("End"), Press("a press", further), MoveTo("above the box", above),
      Release("released", above)}},
    {"a press inside the selection and a drag",
     {Key("Ctrl+A"), Press("a press in the selection", middle), MoveTo("a drag", further),
      Release("released", further)}},
    {"middle click pastes the primary selection",
     {SetClipboard(QStringLiteral("42"), QClipboard::Selection),
      Click("a middle click", middle, Qt::MiddleButton), Key("Shift+Home"),
      Click("a middle click in the selection", nearStart, Qt::MiddleButton)}},
    {"drops from another program",
     {Drop("a drop", middle, QStringLiteral("33")), Key("Ctrl+Z"), Key("Shift+Home"),
      Drop("a drop onto the selection", nearStart, QStringLiteral("x y")),
      Drop("a drop onto the other box", middle, QStringLiteral("7"), true)}},
    {"the context menu",
     {SetClipboard(QString()), Menu("the menu with an empty clipboard"),
      SetClipboard(QStringLiteral("5")), Menu("Select All", "Select All"), Menu("Copy", "&Copy"),
      Menu("Cut", "Cu&t"), Menu("Undo", "&Undo"), Menu("Redo", "&Redo"), Key("Home"),
      Menu("Paste", "&Paste"), Key("Shift+Home"), Menu("Delete", "Delete"),
      Menu("the menu after all")}},
    {"input methods at the start",
     {Key("Home"), Preedit(QStringLiteral("s")), Preedit(QStringLiteral("she")),
      Commit(QStringLiteral("摄")), Commit(QStringLiteral("氏"), -1, 1), ImSelect(-2, 0),
      Commit(QStringLiteral("x")), ImSelect(0, 2), Preedit(QStringLiteral("y"))}},
    {"a value typed over the selection is one undo step",
     {Key("Shift+Home"), Typing(QStringLiteral("56")), Key("Ctrl+Z"), Key("Ctrl+Z"),
      Key("Ctrl+Shift+Z"), Key("Ctrl+A"), Typing(QStringLiteral("7")),
      Menu("Undo from the menu", "&Undo")}},
    {"typing after undo and redo groups with the typing before",
     {Typing(QStringLiteral("12")), Key("Ctrl+Z"), Key("Ctrl+Shift+Z"), Typing(QStringLiteral("3")),
      Key("Ctrl+Z"), Key("Ctrl+Z")}},
    {"typing after an undone backspace groups with the typing before",
     {Typing(QStringLiteral("12")), Key("Backspace"), Key("Ctrl+Z"), Typing(QStringLiteral("3")),
      Key("Ctrl+Z"), Key("Ctrl+Z")}},
    {"a paste and an input method's text over the selection are one undo step each",
     {SetClipboard(QStringLiteral("77")), Key("Shift+Home"), Key("Shift+Insert"),
      Typing(QStringLiteral("8")), Key("Ctrl+Z"), Key("Ctrl+A"), Commit(QStringLiteral("摄氏")),
      Commit(QStringLiteral("度")), Key("Ctrl+Z"), Key("Ctrl+Z")}},
    {"a click during a composition",
     {Key("End"), Preedit(QStringLiteral("nihao")),
      Click("a click before the composition", nearStart), Typing(QStringLiteral("7"))}},
    {"a double click during a composition",
     {Key("End"), Preedit(QStringLiteral("nihao")),
      DoubleClick("a double click before the composition", nearStart),
      Typing(QStringLiteral("7"))}},
    {"a drag during a composition",
     {Key("End"), Preedit(QStringLiteral("nihao")), Press("a press", nearStart),
      MoveTo("a drag", middle), Release("released", middle)}},
    {"a middle click during a composition",
     {SetClipboard(QStringLiteral("42"), QClipboard::Selection), Key("End"),
      Preedit(QStringLiteral("nihao")),
      Click("a middle click before the composition", nearStart, Qt::MiddleButton)}},
    {"a shift+click during a composition",
     {Key("End"), Preedit(QStringLiteral("nihao")),
      Press("a shift+press before the composition", nearStart, Qt::LeftButton, shift),
      Release("released", nearStart), Typing(QStringLiteral("7"))}},
    {"a right click during a composition opens no menu and keeps it",
     {Key("End"), Preedit(QStringLiteral("nihao")),
      Press("a right press before the composition", nearStart, Qt::RightButton),
      ContextMenuRequest("the menu asked for there", nearStart),
      Release("released", nearStart, Qt::RightButton),
      Press("a right press on the composition", further, Qt::RightButton),
      ContextMenuRequest("the menu asked for there", further),
      Release("released", further, Qt::RightButton), Commit(QString())}},
    {"a middle press released outside the box pastes at the press",
     {SetClipboard(QStringLiteral("42"), QClipboard::Selection),
      Press("a middle press", middle, Qt::MiddleButton),
      Release("released 40 px below", QPoint(middle.x(), 21 + 40), Qt::MiddleButton),
      Press("a middle press", nearStart, Qt::MiddleButton),
      Release("released 40 px above", QPoint(nearStart.x(), -40), Qt::MiddleButton)}},
    {"Ctrl+K", {Key("Home"), Key("Right"), Key("Ctrl+K")}},
    {"Ctrl+U", {Key("Home"), Key("Right"), Key("Ctrl+U")}},
    {"Alt+Backspace", {Key("End"), Key("Alt+Backspace")}},
    {"assistive technology edits",
     {AccessibleInsert(1, QStringLiteral("55")), AccessibleDelete(0, 2),
      AccessibleReplace(1, 2, QStringLiteral("x")), AccessibleSelect(0, 2), Key("Ctrl+Z"),
      AccessibleSetValue(QStringLiteral("12")), Key("Ctrl+Z")}},
};

const std::vector<Step> pastTheThousandth = {
    Call("caret at 1500", [](Box& b) { b.SetCursor(1500); }),
    Preedit(QStringLiteral("ni")),
    Commit(QStringLiteral("你")),
    ImSelect(-3, 0),
    Commit(QStringLiteral("z")),
    ImSelect(2, 5),
    Commit(QStringLiteral("w"), -2, 1)};

// A character of a digit and many combining marks, then another: the caret, a delete and a
// selection take the whole character, however long.
std::vector<Step> OverOneLongCharacter() {
    return Keys({"Home", "Right", "End", "Left", "Left", "Shift+Right", "Shift+Right", "Home",
                 "Ctrl+Right", "Ctrl+Left", "Delete", "Ctrl+Z", "End", "Shift+Left", "Shift+Left",
                 "Delete", "Ctrl+Z"});
}

QString WithMarks(int marks) {
    return QStringLiteral("1") + QString(marks, QChar(0x0301)) + QStringLiteral("x");
}

struct Sample {
    const char* what;
    QString text;
    bool huge = false;
};

QString LongText(qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += QStringLiteral("12345 678.9 -0 ");
    }
    text.truncate(length);
    return text;
}

const Sample samples[] = {
    {"digits and signs", QStringLiteral("-12.5e+3 45,6")},
    {"Chinese", QStringLiteral("摄氏温度 三十六度")},
    {"emoji", QStringLiteral("1😀👍🏽 2👨‍👩‍👧 x")},
    {"flags", QStringLiteral("🇩🇪🇫🇷 12 🇯🇵")},
    {"combining marks", QStringLiteral("e\u0301a\u0308 o\u0302\u0323 12")},
    {"right to left", QStringLiteral("שלום עולם 12 אב")},
    {"a megabyte", LongText(1 << 20), true},
};

struct Case {
    std::string name;
    QString text;
    std::vector<Step> steps;
    bool huge = false;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Sample& sample : samples) {
        cases.push_back({std::string("keyboard tour on ") + sample.what, sample.text,
                         KeyboardTour(), sample.huge});
        for (const Script& script : scripts) {
            cases.push_back({std::string(script.what) + " on " + sample.what, sample.text,
                             script.steps, sample.huge});
        }
    }
    cases.push_back(
        {"input methods past the thousandth character", LongText(3000), pastTheThousandth});
    for (const int marks : {100, 1000}) {
        cases.push_back({"a character of " + std::to_string(marks + 1) + " code points",
                         WithMarks(marks), OverOneLongCharacter()});
    }
    return cases;
}

// Runs a script on a box of one kind in a window of its own and reads it after each step.
std::vector<BoxState> RunScript(std::unique_ptr<Box> (*make)(QWidget*), const Case& c) {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }
    QWidget window;
    window.resize(400, 60);
    std::unique_ptr<Box> box = make(&window);
    std::unique_ptr<Box> other = make(&window);
    box->Widget()->setGeometry(10, 10, 146, 21);
    other->Widget()->setGeometry(200, 10, 146, 21);
    other->SetText(QStringLiteral("0"));
    box->SetText(c.text);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->Widget()->setFocus(Qt::OtherFocusReason);
    QStringList observed;
    RecordSignals(*box, &observed);
    AccessibleEventRecorder events(box->Widget());
    std::vector<BoxState> states;
    Scene scene{*box, *other, &observed};
    for (const Step& step : c.steps) {
        step.run(scene);
        QCoreApplication::processEvents(); // painted, as a user sees it before the next step
        states.push_back(Read(*box, &observed, events));
    }
    return states; // the boxes go, and with them their double-click times
}

// ---- Kept differences -----------------------------------------------------------------
//
// Each difference from the toolkit's line edit that is kept, with its reason; a difference
// after a step that none of these explains fails the script. Some also end the comparison of
// their script: the two boxes no longer hold the same history after them.
//
// More, outside the steps:
// - Word moves and double clicks look at most 4,096 characters on either side of the caret (a
//   pasted run of a million digits is, for them, a word of 4,096): a Ctrl+Right in ten
//   megabytes costs what it costs in a short word. The toolkit's line edit goes to the end of
//   the longest word. No word a person reads is that long; no script has one.
// - Where a character shows, as assistive technology reads it (its extents): ours is the
//   rectangle it is drawn in, the scrolled text, the frame and characters of several units
//   counted; the toolkit's line edit leaves out the scroll and measures one UTF-16 unit. The
//   probe does not compare extents.
// - No length limit: a box takes a paste of megabytes. The toolkit's box is given no limit
//   either for the comparison (its own default is 32,767 characters).
// - The context menu's entries show no Ctrl+letter shortcut (only Shift+Del, Ctrl+Ins and
//   Shift+Ins, which work in any box): the value boxes discard Ctrl+Z, Ctrl+Shift+Z, Ctrl+X,
//   Ctrl+C, Ctrl+V and Ctrl+A, and a menu shows only what works. Menus are compared without
//   their shortcuts.
// Neither box starts a drag of its selected text (the toolkit's default): a press in the
// selection and a move select anew in both.

struct KeptDifference {
    const char* what;
    const char* reason;
    // Whether this explains the difference between the two boxes after the step.
    std::function<bool(const Step&, const BoxState& toolkit, const BoxState& ours)> explains;
    bool endsScript;
};

bool StepIs(const Step& step, const char* start) {
    return step.what.startsWith(QString::fromUtf8(start));
}

BoxState WithoutAccessibleEvents(BoxState state) {
    state.accessibleEvents.clear();
    return state;
}

// Whether the box did nothing at all in the step: no signal, nothing told.
bool DidNothing(const BoxState& state) {
    return state.signalsEmitted.isEmpty() && state.accessibleEvents.isEmpty();
}

// The state as far as it does not depend on where the caret is (numbers in what was told
// stand for positions).
BoxState WithoutPositions(BoxState state) {
    static const QRegularExpression number(QStringLiteral("\\d+"));
    state.cursor = state.selectionStart = 0;
    state.selected.clear();
    state.primary.clear();
    state.accessibleCursor = state.accessibleSelectionStart = state.accessibleSelectionEnd = 0;
    state.signalsEmitted.replaceInStrings(number, QStringLiteral("#"));
    state.accessibleEvents.replaceInStrings(number, QStringLiteral("#"));
    return state;
}

// The end of the selection that the caret does not move: the caret itself without one.
qsizetype Anchor(const BoxState& state) {
    if (state.selected.isEmpty()) {
        return state.cursor;
    }
    return state.cursor == state.selectionStart ? state.selectionStart + state.selected.size()
                                                : state.selectionStart;
}

bool NeighbouringBoundaries(const QString& text, qsizetype a, qsizetype b) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(std::min(a, b));
    return a != b && characters.toNextBoundary() == std::max(a, b);
}

std::string Inconsistency(const BoxState& state); // below, with the scripts on our box alone

const KeptDifference keptDifferences[] = {
    {"Ctrl+K and Ctrl+U (the toolkit deletes to the end of the line, or the whole line)",
     "nothing: Ctrl with a letter produces a control character, and the value boxes discard "
     "every character-producing Ctrl shortcut (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Ctrl+A, "
     "Ctrl+Backspace too); the box offers only what works in a value box",
     [](const Step& step, const BoxState&, const BoxState& ours) {
         return (StepIs(step, "Ctrl+K") || StepIs(step, "Ctrl+U")) && DidNothing(ours);
     },
     true},
    {"Alt+Backspace (the toolkit takes it as Backspace)",
     "nothing: a key with Alt types nothing in a value box (Alt with a digit neither), and "
     "Backspace with Alt is such a key, not the editing key Backspace",
     [](const Step& step, const BoxState&, const BoxState& ours) {
         return StepIs(step, "Alt+Backspace") && DidNothing(ours);
     },
     true},
    {"Edits by assistive technology (insert, delete, replace, set the value)",
     "asked for: they are edits like typed ones, undone step by step, the caret after the "
     "inserted text, refused by a read-only box; the toolkit replaces its whole text, losing the "
     "undo history, putting the caret at the end, read-only or not",
     [](const Step& step, const BoxState&, const BoxState&) {
         return StepIs(step, "assistive technology inserts") ||
                StepIs(step, "assistive technology deletes") ||
                StepIs(step, "assistive technology replaces") ||
                StepIs(step, "assistive technology sets");
     },
     true},
    {"A character of several UTF-16 units (a pair, a letter with its marks, a flag) removed",
     "told to assistive technology as one removal of the whole character; the toolkit tells of "
     "one removal per unit or code point, halves of pairs among them",
     [](const Step&, const BoxState& toolkit, const BoxState& ours) {
         const auto removals = [](const BoxState& state) {
             return state.accessibleEvents.filter(QStringLiteral("removed")).size();
         };
         return WithoutAccessibleEvents(toolkit) == WithoutAccessibleEvents(ours) &&
                removals(toolkit) > removals(ours) && removals(ours) > 0;
     },
     false},
    {"An undo or redo after an input method's text replaced a selection",
     "tells of the selection only when the step changes it; the toolkit tells again of the "
     "selection the input method's text removed (a change it keeps marked as untold)",
     [](const Step& step, const BoxState& toolkit, const BoxState& ours) {
         BoxState told = WithoutAccessibleEvents(toolkit);
         told.signalsEmitted.removeAll(QStringLiteral("selectionChanged"));
         return (StepIs(step, "Ctrl+Z") || StepIs(step, "Ctrl+Shift+Z")) &&
                ours.accessibleEvents.isEmpty() &&
                toolkit.accessibleEvents.filter(QStringLiteral("selection")) ==
                    toolkit.accessibleEvents &&
                told == WithoutAccessibleEvents(ours);
     },
     false},
    {"The oldest undo steps after edits of megabytes",
     "dropped: the history holds at most four times the text's length plus a megabyte, so "
     "that pastes of 10 MB do not pile up in memory; the toolkit keeps every step",
     [](const Step&, const BoxState& toolkit, const BoxState& ours) {
         BoxState kept = ours;
         kept.undo = true;
         return toolkit.undo && !ours.undo && kept == toolkit;
     },
     true},
    {"Where a point in a long scrolled text falls: the next character boundary",
     "ours lays out only the part of the text that shows, placed at whole pixels from the "
     "first character laid out; the toolkit lays out the whole text, placed at whole pixels "
     "from its start. Where the font's advances are fractions of a pixel (Nimbus Sans, the "
     "sans-serif of a system with URW's fonts alone, at 9 points), the same characters show "
     "up to a pixel apart in the two boxes, and a point near the middle of a character falls "
     "on either side of it. Ours takes the boundary nearest to the point in what it shows "
     "(SingleLineEditMouse.APointInAScrolledMegabyteTakesTheNearestBoundaryShown); which "
     "points differ depends on the font, not on the toolkit's version. In the step after, the "
     "caret moves from there: the position it leaves, as told, differs",
     [](const Step& step, const BoxState& toolkit, const BoxState& ours) {
         if (toolkit.text.size() <= 10'000 || WithoutPositions(toolkit) != WithoutPositions(ours)) {
             return false;
         }
         if (toolkit.cursor == ours.cursor) {
             static const QRegularExpression leaves(
                 QStringLiteral("^cursorPositionChanged\\(\\d+,"));
             BoxState told = ours;
             told.signalsEmitted.replaceInStrings(leaves,
                                                  QStringLiteral("cursorPositionChanged(#,"));
             BoxState expected = toolkit;
             expected.signalsEmitted.replaceInStrings(leaves,
                                                      QStringLiteral("cursorPositionChanged(#,"));
             return told == expected;
         }
         return step.atAPoint && Anchor(toolkit) == Anchor(ours) &&
                NeighbouringBoundaries(ours.text, toolkit.cursor, ours.cursor) &&
                (ours.primary == toolkit.primary ||
                 (ours.primary == ours.selected && toolkit.primary == toolkit.selected)) &&
                Inconsistency(ours).empty();
     },
     false},
    {"The caret after a redo",
     "where the redone edit ends; the toolkit can leave it past the end of the text",
     [](const Step& step, const BoxState& toolkit, const BoxState&) {
         return (StepIs(step, "Ctrl+Shift+Z") || StepIs(step, "Redo")) &&
                toolkit.cursor > toolkit.text.size();
     },
     true},
};

// Under the sanitizers, the toolkit's line edit takes about three minutes over the scripts on a
// megabyte, nearly all of it in laying out the whole text again at every step (its own code,
// which the sanitizers do not look into); ours takes about two seconds. So the sanitizer build
// runs our box alone through them (OurBoxAlone below), and the comparison with the toolkit on
// a megabyte is left to the optimised build, which runs every script side by side on X11.
#ifdef QUINDREL_SANITIZED_TESTS
constexpr bool kCompareOnHugeTexts = false;
#else
constexpr bool kCompareOnHugeTexts = true;
#endif

std::vector<Case> CasesWhere(bool compared) {
    std::vector<Case> chosen;
    for (Case& c : AllCases()) {
        if ((kCompareOnHugeTexts || !c.huge) == compared) {
            chosen.push_back(std::move(c));
        }
    }
    return chosen;
}

// What holds of a line edit's state after any step: the edit model's invariants (the caret and
// the selection in the text), the caret between two characters, the selection a part of the
// text with the caret at one of its ends, and assistive technology told the same.
std::string Inconsistency(const BoxState& state) {
    const qsizetype length = state.text.size();
    if (const char* broken = lineedit::BrokenInvariant(state.text, state.cursor, Anchor(state))) {
        return broken;
    }
    // Only the model's own moves keep this: no script on our box alone asks for a position
    // inside a pair.
    if (state.cursor > 0 && state.cursor < length && state.text[state.cursor].isLowSurrogate() &&
        state.text[state.cursor - 1].isHighSurrogate()) {
        return "the caret splits a character";
    }
    if (state.selected.isEmpty() != (state.selectionStart < 0)) {
        return "the selection's start and its text disagree";
    }
    const qsizetype end = state.selectionStart + state.selected.size();
    if (!state.selected.isEmpty() &&
        (end > length ||
         QStringView(state.text).sliced(state.selectionStart, state.selected.size()) !=
             state.selected ||
         (state.cursor != state.selectionStart && state.cursor != end))) {
        return "the selection is not a part of the text with the caret at one end";
    }
    if (state.accessibleText != state.text || state.accessibleCursor != state.cursor) {
        return "assistive technology reads another text or caret";
    }
    if (!state.selected.isEmpty() && (state.accessibleSelectionStart != state.selectionStart ||
                                      state.accessibleSelectionEnd != end)) {
        return "assistive technology reads another selection";
    }
    return {};
}

class OurBoxAlone : public ::testing::TestWithParam<Case> {};

TEST_P(OurBoxAlone, KeepsAConsistentStateAfterEveryStep) {
    const Case& c = GetParam();
    const std::vector<BoxState> seen = RunScript(MakeOurBox, c);
    ASSERT_EQ(seen.size(), c.steps.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const std::string inconsistency = Inconsistency(seen[i]);
        ASSERT_TRUE(inconsistency.empty())
            << "after step " << i + 1 << " (" << c.steps[i].what.toStdString()
            << "): " << inconsistency << "\n ours: " << Describe(seen[i]);
    }
}

class DifferentialTest : public ::testing::TestWithParam<Case> {};

TEST_P(DifferentialTest, BehavesAsTheToolkitsLineEditAfterEveryStep) {
    const Case& c = GetParam();
    const std::vector<BoxState> expected = RunScript(MakeToolkitBox, c);
    const std::vector<BoxState> seen = RunScript(MakeOurBox, c);
    ASSERT_EQ(expected.size(), seen.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == seen[i]) {
            continue;
        }
        const KeptDifference* kept = nullptr;
        for (const KeptDifference& difference : keptDifferences) {
            if (difference.explains(c.steps[i], expected[i], seen[i])) {
                kept = &difference;
                break;
            }
        }
        if (kept == nullptr) {
            ADD_FAILURE() << "after step " << i + 1 << " (" << c.steps[i].what.toStdString()
                          << ")\n QLineEdit: " << Describe(expected[i])
                          << "\n ours:      " << Describe(seen[i]);
            return; // the steps after the first difference differ because of it
        }
        if (kept->endsScript) {
            return;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return quindrel::testnames::ProseName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DifferentialTest, ::testing::ValuesIn(CasesWhere(true)),
                         CaseName);
#ifdef QUINDREL_SANITIZED_TESTS
INSTANTIATE_TEST_SUITE_P(Scripts, OurBoxAlone, ::testing::ValuesIn(CasesWhere(false)), CaseName);
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OurBoxAlone);
#endif

} // namespace
} // namespace lineedit_test
