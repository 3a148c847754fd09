// The edit control on a 10 MB text, each case one user action and the repaint it causes:
// Ctrl+Right, a double click on a word, Undo, and Paste from the context menu; and moves over
// one character of a million combining marks.
#include "HugeText.h"
#include "lineedit/SingleLineEdit.h"
#include "lineedit/TextBoundaries.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using lineedit::SingleLineEdit;
using lineeditbench::HugeDigits;
using lineeditbench::HugeNumbers;

// A shown box holding text, sized as a value box.
std::unique_ptr<lineedit::SingleLineEdit> ShownBox(const QString& text) {
    auto edit = std::make_unique<lineedit::SingleLineEdit>();
    edit->resize(160, 24);
    edit->setText(text);
    edit->show();
    while (!edit->windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    edit->repaint();
    return edit;
}

void PressKey(lineedit::SingleLineEdit& edit, int key, Qt::KeyboardModifiers modifiers,
              const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&edit, &release);
}

// Ctrl+Right from the start of the text: over ten million digits (one word), or over the
// first number of a table of numbers.
void CtrlRight(benchmark::State& state, const QString& text) {
    auto edit = ShownBox(text);
    for (auto _ : state) {
        state.PauseTiming();
        edit->setCursorPosition(0);
        state.ResumeTiming();
        PressKey(*edit, Qt::Key_Right, Qt::ControlModifier);
        edit->repaint();
    }
    state.counters["caret"] = edit->cursorPosition();
}
BENCHMARK_CAPTURE(CtrlRight, digits, HugeDigits())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CtrlRight, numbers, HugeNumbers())->Unit(benchmark::kMillisecond);

// A double click on the caret in the middle of the text: selects the word there.
void DoubleClick(benchmark::State& state, const QString& text) {
    auto edit = ShownBox(text);
    const int middle = static_cast<int>(text.size() / 2);
    for (auto _ : state) {
        state.PauseTiming();
        edit->setCursorPosition(middle);
        edit->repaint();
        const QPointF at = edit->cursorRect().center() + QPointF(2, 0);
        state.ResumeTiming();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, edit->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.get(), &click);
        edit->repaint();
    }
    state.counters["selected"] = static_cast<double>(edit->selectedText().size());
}
BENCHMARK_CAPTURE(DoubleClick, digits, HugeDigits())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DoubleClick, numbers, HugeNumbers())->Unit(benchmark::kMillisecond);

// Undo of a 10 MB paste over the 10 MB text (redone untimed).
void UndoPaste(benchmark::State& state) {
    auto edit = ShownBox(HugeDigits('1'));
    QGuiApplication::clipboard()->setText(HugeDigits('2'));
    edit->selectAll();
    edit->paste();
    for (auto _ : state) {
        edit->undo();
        edit->repaint();
        state.PauseTiming();
        edit->redo();
        edit->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(UndoPaste)->Unit(benchmark::kMillisecond);

// Undo of one character typed in the middle of the 10 MB text (typed again untimed).
void UndoTyping(benchmark::State& state) {
    auto edit = ShownBox(HugeDigits('1'));
    edit->setCursorPosition(static_cast<int>(lineeditbench::hugeLength / 2));
    for (auto _ : state) {
        state.PauseTiming();
        PressKey(*edit, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        edit->repaint();
        state.ResumeTiming();
        edit->undo();
        edit->repaint();
    }
}
BENCHMARK(UndoTyping)->Unit(benchmark::kMillisecond);

// Paste from the context menu: 10 MB from the clipboard over the whole 10 MB text, with the
// menu built as a right click builds it. The text is set anew (untimed) before each paste.
void ContextMenuPaste(benchmark::State& state) {
    const QString original = HugeDigits('1');
    auto edit = ShownBox(original);
    QGuiApplication::clipboard()->setText(HugeDigits('2'));
    for (auto _ : state) {
        state.PauseTiming();
        edit->setText(original);
        edit->selectAll();
        edit->repaint();
        state.ResumeTiming();
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLatin1String("&Paste"))) {
                action->trigger();
            }
        }
        edit->repaint();
    }
    if (edit->text().front() != QLatin1Char('2')) {
        state.SkipWithError("the menu's Paste did not paste");
    }
}
BENCHMARK(ContextMenuPaste)->Unit(benchmark::kMillisecond);

// A digit with a million combining marks, then "x": Right from the start moves over the whole
// character, End then Left comes back to its start; each reads the character's marks, no more.
void OverAMillionMarks(benchmark::State& state, int key, bool fromEnd) {
    auto edit =
        ShownBox(QStringLiteral("1") + QString(1'000'000, QChar(0x0301)) + QStringLiteral("x"));
    const int from = fromEnd ? static_cast<int>(edit->textLength()) - 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit->setCursorPosition(from);
        edit->repaint();
        state.ResumeTiming();
        PressKey(*edit, key, Qt::NoModifier);
        edit->repaint();
    }
    state.counters["caret"] = edit->cursorPosition();
}
BENCHMARK_CAPTURE(OverAMillionMarks, right, Qt::Key_Right, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OverAMillionMarks, left, Qt::Key_Left, true)->Unit(benchmark::kMillisecond);

// A blink of the caret after the longest character the box lays out whole (a digit and
// 100,000 combining marks), in a focused box: the blink's timer event and the repaint it asks
// for. The box's own timer event is sent again and again, its id taken from its first blink.
class BlinkingBox : public SingleLineEdit {
public:
    int blinkTimer = 0;
    int paints = 0;

protected:
    void timerEvent(QTimerEvent* event) override {
        if (blinkTimer == 0) {
            blinkTimer = event->timerId();
        }
        SingleLineEdit::timerEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        SingleLineEdit::paintEvent(event);
    }
};

void CaretBlink(benchmark::State& state) {
    BlinkingBox edit;
    edit.resize(160, 24);
    edit.setText(QStringLiteral("1") + QString(100'000, QChar(0x0301)));
    edit.show();
    edit.activateWindow();
    edit.setFocus(Qt::OtherFocusReason);
    while (edit.blinkTimer == 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    const int paintsBefore = edit.paints;
    for (auto _ : state) {
        QTimerEvent blink(edit.blinkTimer);
        QCoreApplication::sendEvent(&edit, &blink);
        QCoreApplication::sendPostedEvents();
    }
    state.counters["paints"] =
        benchmark::Counter(edit.paints - paintsBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CaretBlink)->Unit(benchmark::kMillisecond);

// The character boundaries alone on the same text: the moves' own work, without the layout
// of the million marks that showing the character takes.
void MillionMarksBoundaries(benchmark::State& state) {
    const QString text =
        QStringLiteral("1") + QString(1'000'000, QChar(0x0301)) + QStringLiteral("x");
    qsizetype found = 0;
    for (auto _ : state) {
        found = lineedit::NextCharacterPosition(text, 0) +
                lineedit::PreviousCharacterPosition(text, text.size() - 1) +
                lineedit::CharacterStart(text, text.size() / 2);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(MillionMarksBoundaries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    lineeditbench::UseOffscreenPlatform();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
