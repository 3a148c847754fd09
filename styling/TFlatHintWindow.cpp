#include "styling/TFlatHintWindow.h"

#include "styling/ColorRules.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QWindow>

namespace styling {

HintPlacement PlaceHint(QPoint pointer, QSize windowSize, const QRect& primaryScreen) {
    const int w = windowSize.width();
    const int h = windowSize.height();
    HintPlacement placement;
    const QPoint middle(primaryScreen.x() + primaryScreen.width() / 2,
                        primaryScreen.y() + primaryScreen.height() / 2);
    const bool onScreen = primaryScreen.contains(pointer);
    const bool right = !onScreen || pointer.x() >= middle.x();
    const bool lower = !onScreen || pointer.y() >= middle.y();
    if (!right && !lower) {
        placement.topLeft = QPoint(pointer.x() + 12, pointer.y() + 12);
        placement.arrowCorner = HintPlacement::Corner::TopLeft;
    } else if (right && !lower) {
        placement.topLeft = QPoint(pointer.x() - w - 5, pointer.y() + 5);
        placement.arrowCorner = HintPlacement::Corner::TopRight;
    } else if (!right && lower) {
        placement.topLeft = QPoint(pointer.x() + 5, pointer.y() - h - 5);
        placement.arrowCorner = HintPlacement::Corner::BottomLeft;
    } else {
        placement.topLeft = QPoint(pointer.x() - w - 5, pointer.y() - h - 5);
        placement.arrowCorner = HintPlacement::Corner::BottomRight;
    }
    return placement;
}

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// Around the text: frame and strip and 3-pixel insets across, frame and 1-pixel insets
// and one spare pixel each above and below.
constexpr int kExtraWidth = 22;
constexpr int kExtraHeight = 6;
constexpr int kArrowSize = 8;

} // namespace

QSize FlatHintSize(const QString& text, const QFont& font, int maxHintWidth) {
    const QRect bounds = QFontMetrics(font).boundingRect(
        QRect(0, 0, std::max(1, maxHintWidth - kExtraWidth), 0), kTextFlags, text);
    return {bounds.width() + kExtraWidth, bounds.height() + kExtraHeight};
}

TFlatHintWindow::TFlatHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TFlatHintWindow::SetLook(const QFont& font, const FlatHintColors& colors, int maxHintWidth) {
    font_ = font;
    colors_ = colors;
    maxHintWidth_ = maxHintWidth;
    update();
}

void TFlatHintWindow::ActivateHint(const QString& text, QPoint pointer,
                                   const QRect& primaryScreen) {
    text_ = text;
    const QSize size = FlatHintSize(text, font_, maxHintWidth_);
    placement_ = PlaceHint(pointer, size, primaryScreen);
    setGeometry(QRect(placement_.topLeft, size));
    AttachToWindowAt(pointer);
    update();
    show();
    raise();
}

void TFlatHintWindow::AttachToWindowAt(QPoint pointer) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    QWidget* owner = QApplication::topLevelAt(pointer);
    if (owner == nullptr || owner == this) {
        owner = QApplication::activeWindow();
    }
    if (owner == nullptr || owner == this) {
        return;
    }
    winId();
    QWindow* parent = owner->windowHandle();
    if (windowHandle()->transientParent() != parent) {
        // A popup's parent is fixed while it is shown.
        hide();
        windowHandle()->setTransientParent(parent);
    }
}

void TFlatHintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!p.isActive()) {
        // No surface to paint on (the window's image could not be had): the frame is skipped.
        return;
    }
    const int w = width();
    const int h = height();
    const bool stripLeft = placement_.StripOnLeft();

    p.fillRect(rect(), colors_.background);
    p.setPen(QPen(colors_.border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);

    const QRect strip(stripLeft ? 1 : w - 1 - kStripWidth, 1, kStripWidth, h - 2);
    p.fillRect(strip, colors_.arrowBackground);

    // A solid right-angled arrow whose point is the strip's corner nearest the pointer.
    const int tipX = stripLeft ? strip.left() + 2 : strip.right() - 2;
    const int tipY = placement_.ArrowAtTop() ? strip.top() + 2 : strip.bottom() - 2;
    const int dx = stripLeft ? kArrowSize - 1 : -(kArrowSize - 1);
    const int dy = placement_.ArrowAtTop() ? kArrowSize - 1 : -(kArrowSize - 1);
    const QPolygon arrow({QPoint(tipX, tipY), QPoint(tipX + dx, tipY), QPoint(tipX, tipY + dy)});
    p.setPen(QPen(colors_.arrow, 1));
    p.setBrush(colors_.arrow);
    p.drawPolygon(arrow);

    const int textLeft = stripLeft ? strip.right() + 1 + 3 : 1 + 3;
    const QRect textRect(textLeft, 2, w - kExtraWidth, h - 4);
    p.setFont(font_);
    // The text's colour is a system colour, the background a stored one: on a dark scheme the
    // light window text would vanish on the white background, and a dark one takes its place.
    p.setPen(LegibleTextColor(colors_.text, colors_.background));
    p.setBrush(Qt::NoBrush);
    p.drawText(textRect, kTextFlags, text_);
}

} // namespace styling
