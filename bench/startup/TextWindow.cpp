// The second yardstick for the start-up benchmark: the bare window with the texts Quindrel's
// window shows at start, in the same font: every caption (the two box captions, the group's,
// the two directions' and the button's) as a plain label at its place, and the two value boxes
// as plain line edits. Nothing else: no icon, no style, no stored layout, no styling, no
// picture. The labels show the captions as the window shows them, without the mnemonic
// marker (it is drawn as an underline there, not as a character).
// Against it the benchmark shows what the program adds beyond drawing its text; against the
// bare window, what any window pays that draws Chinese text (font set-up, font file, shaping).

#include "forms/StoredValues.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quindrel V1.0"));
    window.setFont(forms::StoredFont(QStringLiteral("MS Sans Serif"), -11));
    // Every caption, at its place: the two boxes', the direction group's, the two
    // directions' and the convert button's.
    const struct {
        const char16_t* text;
        QRect place;
    } captions[] = {
        {u"摄氏(C):", {4, 8, 42, 13}},       {u"华氏(F):", {3, 34, 42, 13}},
        {u"转换方式(F)", {19, 59, 70, 13}},  {u"摄氏 -> 华氏", {34, 75, 66, 17}},
        {u"华氏 -> 摄氏", {34, 94, 66, 17}}, {u"换算(C)", {146, 82, 44, 13}},
    };
    for (const auto& caption : captions) {
        auto* label = new QLabel(QString::fromUtf16(caption.text), &window);
        label->setGeometry(caption.place);
    }
    auto* celsius = new QLineEdit(QStringLiteral("0"), &window);
    celsius->setGeometry(46, 5, 146, 21);
    auto* fahrenheit = new QLineEdit(&window);
    fahrenheit->setGeometry(46, 31, 146, 21);
    window.resize(195, 123);
    window.move(349, 236);
    window.show();
    return QApplication::exec();
}
