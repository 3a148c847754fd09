#include "styling/XPButtonLook.h"

#include "controls/TBitBtn.h"
#include "forms/SystemColors.h"
#include "styling/ColorRules.h"
#include "styling/XPControlState.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>

namespace styling {

namespace {

bool LowColorDisplay(const XPButtonPaintState& look) {
    return look.displayDepth < 16;
}

// Every non-transparent pixel recoloured by f.
template <class F> QImage Recolored(const QImage& glyph, F f) {
    QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                const QColor c = f(QColor::fromRgba(line[x]));
                line[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(line[x]));
            }
        }
    }
    return image;
}

} // namespace

QColor XPButtonFaceColor(const XPButtonPaintState& look) {
    const forms::SystemColorScheme& scheme = forms::SystemColors();
    if (look.hot || look.spaceHeld) {
        // Lightened by 40 per cent, or as near to that as keeps the caption in the window
        // text legible on it: on a dark scheme the face stays dark under its light caption.
        return NearestContrastingColor(
            [&](int p) { return Lighten(scheme.btnFace, p, look.displayDepth); }, 40, 0, 100,
            scheme.windowText, kLegibleContrast);
    }
    return LowColorDisplay(look) ? scheme.btnFace : Lighten(scheme.btnFace, 16, look.displayDepth);
}

QColor XPButtonEdgeColor(const XPButtonPaintState& look) {
    if (look.hot || look.spaceHeld || look.focused) {
        return Lighten(forms::SystemColors().highlight, 60, look.displayDepth);
    }
    const forms::SystemColorScheme& scheme = forms::SystemColors();
    return ContrastingEdgeColor(scheme.btnShadow, scheme.btnFace, scheme.edgeContrast);
}

void PaintXPButton(QPainter& painter, const QRect& rect, const XPButtonPaintState& look,
                   const QImage& glyph, const QString& caption, const QFont& font) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();

    // 1. The button face colour stays visible in the rounded-off corners.
    painter.fillRect(rect, forms::SystemColors().btnFace);

    // 2.-3. Rounded face outlined in the lightened edge colour. On a desktop's scheme the
    // outline and the shading line stand out from the face around the button and from the
    // button's own face, between which they lie.
    const forms::SystemColorScheme& scheme = forms::SystemColors();
    const QColor edge = XPButtonEdgeColor(look);
    const QColor face = XPButtonFaceColor(look);
    painter.setPen(QPen(
        LightenToContrast(edge, 30, {scheme.btnFace, face}, scheme.edgeContrast, look.displayDepth),
        1));
    painter.setBrush(face);
    painter.drawRoundedRect(QRect(left, top, rect.width() - 1, rect.height() - 1), 2, 2);
    painter.setBrush(Qt::NoBrush);

    // 4. The shading line: right and bottom, or left and top while pressed.
    painter.setPen(QPen(ShadeToContrast(edge, 50, {scheme.btnFace, face}, scheme.edgeContrast), 1));
    if (look.pressed) {
        painter.drawLine(left, top + 1, left, bottom - 1);
        painter.drawLine(left + 1, top, right - 1, top);
    } else {
        painter.drawLine(right, top + 1, right, bottom - 1);
        painter.drawLine(left + 1, bottom, right - 1, bottom);
    }

    // 5. Picture and caption centred together; the picture one pixel below its centre.
    const QFontMetrics metrics(font);
    const QSize captionSize = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    const bool hasGlyph = !glyph.isNull();
    const int glyphWidth =
        hasGlyph ? glyph.width() + (caption.isEmpty() ? 0 : controls::TBitBtn::kSpacing) : 0;
    const int totalWidth = glyphWidth + captionSize.width();
    const int startX = left + (rect.width() - totalWidth) / 2;
    if (hasGlyph) {
        const int raise = look.hot && !look.focused ? 1 : 0;
        const QPoint at(startX - raise, top + (rect.height() - glyph.height()) / 2 + 1 - raise);
        if (look.hot) {
            // On a desktop's scheme the shadow and each pixel of the picture stand out from
            // the face.
            const QColor shadowBase = LowColorDisplay(look)
                                          ? QColor(255, 255, 255)
                                          : Lighten(scheme.highlight, 68, look.displayDepth);
            const QColor shadow = ShadeToContrast(shadowBase, 50, face, scheme.edgeContrast);
            painter.drawImage(at + QPoint(2, 2), Recolored(glyph, [&](QColor) { return shadow; }));
            if (scheme.edgeContrast > 1.0) {
                painter.drawImage(at, Recolored(glyph, [&](QColor c) {
                                      return LightenToContrast(c, 0, face, scheme.edgeContrast,
                                                               look.displayDepth);
                                  }));
            } else {
                painter.drawImage(at, glyph);
            }
        } else if (LowColorDisplay(look)) {
            painter.drawImage(at, glyph);
        } else {
            // Dimmed, each pixel still standing out from the face on a desktop's scheme.
            painter.drawImage(at, Recolored(glyph, [&](QColor c) {
                                  return LightenToContrast(c, look.dimLevel, face,
                                                           scheme.edgeContrast, look.displayDepth);
                              }));
        }
    }

    // 6. The caption, transparent, with its mnemonic letter underlined; a window text that
    // the face would swallow gives way to black or white.
    painter.setFont(font);
    painter.setPen(LegibleTextColor(scheme.windowText, face));
    const QRect captionRect(startX + glyphWidth, top + (rect.height() - captionSize.height()) / 2,
                            captionSize.width(), captionSize.height());
    painter.drawText(captionRect,
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     caption);
    painter.restore();
}

XPButtonLook::XPButtonLook(QAbstractButton* button, int dimLevel, std::function<int()> displayDepth)
    : QObject(button), button_(button), dimLevel_(dimLevel),
      displayDepth_(std::move(displayDepth)) {
    // The button is also the parent of this object, which therefore goes away with it.
    button_->installEventFilter(this);
    button_->update();
}

void XPButtonLook::Paint() {
    XPButtonPaintState look;
    look.hot = state_.Hot();
    // Asked of the button, because state_ keeps no focus flag: the pointer leaving clears hot
    // while the focus stays.
    look.focused = button_->hasFocus();
    look.pressed = state_.Pressed();
    look.spaceHeld = state_.SpaceHeld();
    look.dimLevel = dimLevel_;
    look.displayDepth = displayDepth_();
    QPainter painter(button_);
    PaintXPButton(painter, button_->rect(), look, button_->property("Glyph").value<QImage>(),
                  button_->property("Caption").toString(), button_->font());
}

bool XPButtonLook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != button_) {
        return false;
    }
    if (event->type() == QEvent::Paint) {
        Paint();
        // Returning true keeps the button's own painting from running over this one.
        return true;
    }
    const XPControlState before = state_;
    TrackHotState(state_, *button_, *event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a double click arrives as this event, not as a press; without it that
    // press would not show.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            state_.LeftButtonPressed();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            state_.LeftButtonReleased();
        }
        break;
    case QEvent::MouseMove: {
        // While the left button holds the pointer to the button, leaving and coming back
        // are seen here.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            if (button_->rect().contains(mouse->position().toPoint())) {
                // Dragging off clears hot but not the held button, so Pressed() turns false
                // outside and true again on return.
                state_.PointerEntered(button_->isEnabled());
            } else {
                state_.PointerLeft();
            }
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats as release and press pairs, which would make the pressed look
        // flicker.
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
            state_.SpacePressed();
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
            state_.SpaceReleased();
        }
        break;
    }
    default:
        break;
    }
    if (!(state_ == before)) {
        button_->update();
    }
    return false;
}

} // namespace styling
