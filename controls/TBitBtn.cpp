/*
 * Paints a push button in layers: the style draws an empty bevel, then the picture and caption go
 * over it as one centred group. The setters prepare what painting reads: the picture with its key
 * colour cleared, and the caption with its marker. A click reaches the stored handler through Qt's
 * clicked signal.
 */
#include "controls/TBitBtn.h"

#include "forms/Keyboard.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace controls {

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    // The handler is read at each click, so one set or replaced later needs no new connection.
    connect(this, &QAbstractButton::clicked, this, [this] { onClick_(this); });
}

void TBitBtn::SetGlyph(const QImage& picture) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (!image.isNull()) {
        // Copied before the loop, because this pixel is itself cleared at the start of the last
        // row and the rest of that row must still be compared with its old colour.
        const QRgb transparent = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == transparent) {
                    image.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
    }
    glyph_ = image;
    update();
}

void TBitBtn::SetCaption(const QString& caption) {
    caption_ = caption;
    setText(caption);
    // The form's keyboard handling offers mnemonics; Qt's own shortcut is not used.
    setShortcut(QKeySequence());
    setAccessibleName(forms::ShownCaption(caption));
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive()) {
        // No surface to paint on (the window's image could not be had): the frame is skipped.
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QFontMetrics metrics(font());
    const QString shown = forms::ShownCaption(caption_);
    const int textWidth = metrics.horizontalAdvance(shown);
    const int glyphWidth = glyph_.isNull() ? 0 : glyph_.width();
    const int gap = glyph_.isNull() || caption_.isEmpty() ? 0 : kSpacing;
    const int total = glyphWidth + gap + textWidth;
    // With width 75, a 16 pixel picture and a 30 pixel caption, total is 50, the picture starts at
    // 12 and the text at 32. A group wider than the button gives a negative x and is cut at both
    // ends.
    int x = (width() - total) / 2;
    const int shift = isDown() ? 1 : 0;
    if (!glyph_.isNull()) {
        painter.drawImage(x + shift, (height() - glyph_.height()) / 2 + shift, glyph_);
        x += glyphWidth + gap;
    }
    const QRect textRect(x + shift, shift, textWidth + 1, height());
    style()->drawItemText(&painter, textRect,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), caption_, QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace controls
