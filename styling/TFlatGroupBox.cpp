/*
 * Draws a captioned frame and gives it keyboard and accessibility behaviour. Setters and state
 * changes only request a repaint; paintEvent then reads the caption, border colour, font, palette
 * and enabled state afresh, composes the picture in an image and copies it to the widget in one
 * step. The accessible interface reads the same caption for the group's name, so no copy needs to
 * be kept in step.
 */
#include "styling/TFlatGroupBox.h"

#include "forms/Keyboard.h"
#include "forms/SystemColors.h"
#include "platform/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace styling {

TFlatGroupBox::TFlatGroupBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted from the off-screen image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFlatGroupBox::SetCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    update();
}

void TFlatGroupBox::SetColorBorder(const QColor& color) {
    if (color == colorBorder_) {
        return;
    }
    colorBorder_ = color;
    update();
}

bool TFlatGroupBox::AcceptMnemonic(QChar letter) {
    if (!forms::IsMnemonic(letter, caption_) || !isVisible() || !isEnabled()) {
        return false;
    }
    // The NoFocus policy stops Tab and clicks from giving focus, but not an explicit call such as
    // this one.
    setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TFlatGroupBox::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TFlatGroupBox::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) {
        return;
    }
    QImage image(w, h, QImage::Format_RGB32);
    QPainter window(this);
    if (image.isNull() || !window.isActive()) {
        // No memory for the picture, or no surface to paint on: the frame is skipped.
        return;
    }
    {
        // This painter's scope ends before the image is drawn to the window, so painting on it is
        // finished by then.
        QPainter p(&image);
        p.setFont(font());

        // The caption is measured as stored, with its "&".
        const QFontMetrics metrics(font());
        const int captionWidth = metrics.horizontalAdvance(caption_);
        const int captionHeight = metrics.height();
        const int middle = captionHeight / 2;

        // A new QImage holds uninitialised pixels, so the fill must cover it all before anything
        // else is drawn.
        p.fillRect(image.rect(), palette().color(QPalette::Window));

        // The open line runs from x = 5 left, round the frame and back along the top. With a
        // caption 40 wide it stops at x = 53, leaving 6 to 53 open around text that starts at 10.
        // An empty caption still leaves 6 to 13 open.
        p.setPen(QPen(colorBorder_, 1, Qt::SolidLine));
        // The last point is where the line stops, not a pixel of it.
        const QPoint outline[] = {{5, middle},    {0, middle},     {0, h - 1},
                                  {w - 1, h - 1}, {w - 1, middle}, {captionWidth + 13, middle}};
        p.drawPolyline(outline, 6);

        const QRect captionRect(QPoint(10, 0), QPoint(w - 11, captionHeight - 1));
        // Clipping keeps a long caption, and the shifted copy below, ten pixels clear of either
        // side.
        p.setClipRect(captionRect);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(captionRect, flags, caption_);
        } else {
            // The light copy goes first, one pixel right and down, so the dark text lies over it
            // and looks engraved.
            p.setPen(forms::SystemColors().btnHighlight);
            p.drawText(captionRect.translated(1, 1), flags, caption_);
            p.setPen(forms::SystemColors().btnShadow);
            p.drawText(captionRect, flags, caption_);
        }
    }
    window.drawImage(0, 0, image);
}

namespace {

class FlatGroupBoxAccessible : public QAccessibleWidget {
public:
    explicit FlatGroupBoxAccessible(TFlatGroupBox* frame)
        : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        // An accessible name set explicitly on the widget takes precedence over the caption.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return forms::ShownCaption(static_cast<TFlatGroupBox*>(widget())->Caption());
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeFlatGroupBoxAccessible(TFlatGroupBox* frame) {
    return new FlatGroupBoxAccessible(frame);
}

} // namespace

void InstallFlatGroupBoxAccessible() {
    platform::InstallAccessibleFactory<TFlatGroupBox, MakeFlatGroupBoxAccessible>();
}

} // namespace styling
