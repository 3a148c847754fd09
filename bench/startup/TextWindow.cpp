// The second yardstick for the start-up benchmark: the bare window with the texts Quindrel's
// window shows at start, in the same font: the two captions as plain labels and the two value
// boxes as plain line edits. Nothing else: no icon, no style, no stored layout, no styling.
// Against it the benchmark shows what the program adds beyond drawing its text; against the
// bare window, what any window pays that draws Chinese text (font set-up, font file, shaping).

#include "forms/StoredFont.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quindrel V1.0"));
    window.setFont(forms::StoredFont(QStringLiteral("MS Sans Serif"), -11));
    auto* celsiusLabel = new QLabel(QStringLiteral("摄氏(&C):"), &window);
    celsiusLabel->setGeometry(4, 8, 40, 13);
    auto* fahrenheitLabel = new QLabel(QStringLiteral("华氏(&F):"), &window);
    fahrenheitLabel->setGeometry(3, 34, 39, 13);
    auto* celsius = new QLineEdit(QStringLiteral("0"), &window);
    celsius->setGeometry(46, 5, 146, 21);
    auto* fahrenheit = new QLineEdit(&window);
    fahrenheit->setGeometry(46, 31, 146, 21);
    window.resize(195, 123);
    window.move(349, 236);
    window.show();
    return QApplication::exec();
}
