#pragma once

// The texts the edit control is measured on.

#include <QApplication>
#include <QString>

namespace lineeditbench {

// 10 MB of text: ten million characters.
constexpr qsizetype hugeLength = 10'000'000;

// Ten million digits: one word from end to end, the worst case for word moves.
inline QString HugeDigits(char digit = '7') {
    return QString(hugeLength, QLatin1Char(digit));
}

// Ten million characters of short numbers between blanks and signs, as a pasted table holds.
inline QString HugeNumbers() {
    const QString pattern = QStringLiteral("-40.25 98.6 1e3, ");
    QString text;
    text.reserve(hugeLength);
    while (text.size() + pattern.size() <= hugeLength) {
        text += pattern;
    }
    text += QString(hugeLength - text.size(), QLatin1Char('5'));
    return text;
}

// The application object, on the offscreen platform unless another one is asked for.
inline void UseOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

} // namespace lineeditbench
