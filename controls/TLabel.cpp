#include "controls/TLabel.h"

#include "forms/Keyboard.h"

#include <QPainter>
#include <QStyle>

namespace controls {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    QLabel::setText(forms::ShownCaption(caption));
    update();
}

void TLabel::SetFocusControl(QWidget* control) {
    focusControl_ = control;
    setBuddy(control);
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive()) {
        // No surface to paint on (the window's image could not be had): the frame is skipped.
        return;
    }
    // Transparent: the parent's background shows through; the text starts at the top left.
    style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption_, QPalette::WindowText);
}

} // namespace controls
