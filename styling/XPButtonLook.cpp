/*
 * Takes over the painting of one button by filtering its events. Every event of the button except
 * a paint goes through TrackHotState and then the switch for the left button and the space bar;
 * both change state_, and a repaint is requested only if it then differs. The paint event turns
 * state_ and the button's properties into the input of PaintXPButton.
 */
#include "styling/XPButtonLook.h"

#include "styling/XPButtonPainter.h"
#include "styling/XPHotTracking.h"

#include <QAbstractButton>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace styling {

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
