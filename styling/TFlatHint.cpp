/*
 * Stores the look of the hints and hands it over whole to the hint window. Until Loaded has made
 * the window and its tracker, the setters only store their values; Loaded then applies them. After
 * that, each setter and each palette change of the window sends the full look again.
 */
#include "styling/TFlatHint.h"

#include "forms/TApplication.h"
#include "forms/stored/SystemColors.h"
#include "styling/FlatHintTracker.h"
#include "styling/HintStateMachine.h"
#include "styling/TFlatHintWindow.h"

#include <QEvent>

namespace styling {

TFlatHint::TFlatHint(QObject* parent, std::unique_ptr<HintClock> clock)
    : QObject(parent), clock_(std::move(clock)) {}

TFlatHint::~TFlatHint() {
    // The tracker goes first: it uses the window; the window then goes without telling us.
    delete tracker_;
    // Null when Loaded was never called; the delete above does nothing then.
    if (window_ != nullptr) {
        window_->removeEventFilter(this);
    }
}

void TFlatHint::Loaded() {
    // Default values: 500, 25 and 5000 ms.
    const HintDelays delays;
    forms::HintTiming& timing = forms::Application->Hints();
    timing.SetPause(delays.pause);
    timing.SetShortPause(delays.shortPause);
    timing.SetHidePause(delays.hidePause);
    // A repeated call sets the delays again but keeps the window and tracker; clock_ was moved
    // into the tracker the first time.
    if (window_ == nullptr) {
        window_ = std::make_unique<TFlatHintWindow>();
        tracker_ = new FlatHintTracker(window_.get(), std::move(clock_));
        // The text is in a system colour: a new scheme reaches the window as a new palette.
        window_->installEventFilter(this);
    }
    ApplyLook();
}

void TFlatHint::SetFont(const QFont& font) {
    font_ = font;
    ApplyLook();
}

void TFlatHint::SetColorBackground(const QColor& color) {
    colorBackground_ = color;
    ApplyLook();
}

void TFlatHint::SetColorBorder(const QColor& color) {
    colorBorder_ = color;
    ApplyLook();
}

void TFlatHint::SetColorArrowBackground(const QColor& color) {
    colorArrowBackground_ = color;
    ApplyLook();
}

void TFlatHint::SetColorArrow(const QColor& color) {
    colorArrow_ = color;
    ApplyLook();
}

void TFlatHint::SetMaxHintWidth(int width) {
    maxHintWidth_ = width;
    ApplyLook();
}

bool TFlatHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::PaletteChange) {
        ApplyLook();
    }
    // The event is only observed here: the base class returns false, so the window still handles
    // it.
    return QObject::eventFilter(watched, event);
}

void TFlatHint::ApplyLook() {
    if (window_ == nullptr) {
        return;
    }
    FlatHintColors colors;
    colors.background = colorBackground_;
    colors.border = colorBorder_;
    colors.arrowBackground = colorArrowBackground_;
    colors.arrow = colorArrow_;
    // Read on each call instead of being stored, so that the text takes the scheme in force now.
    colors.text = forms::SystemColors().windowText;
    window_->SetLook(font_, colors, maxHintWidth_);
}

} // namespace styling
