#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

namespace styling {

// Where a flat hint window goes, given the pointer and the primary screen: it is placed by
// the quarter of the primary screen the pointer is in (a point on a middle line belongs to
// the right or lower quarter; a point off the primary screen counts as bottom-right), and
// it is not pushed back onto the screen.
struct HintPlacement {
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    QPoint topLeft;
    // The corner of the window nearest the pointer, where the arrow points; the strip is on
    // that corner's side.
    Corner arrowCorner = Corner::TopLeft;

    bool StripOnLeft() const {
        return arrowCorner == Corner::TopLeft || arrowCorner == Corner::BottomLeft;
    }
    bool ArrowAtTop() const {
        return arrowCorner == Corner::TopLeft || arrowCorner == Corner::TopRight;
    }
};

HintPlacement PlaceHint(QPoint pointer, QSize windowSize, const QRect& primaryScreen);

// The look of a flat hint window.
struct FlatHintColors {
    QColor background{255, 255, 255};
    QColor border{0, 0, 0};
    QColor arrowBackground{255, 210, 83};
    QColor arrow{0, 0, 0};
    QColor text{0, 0, 0};
};

// The size of the flat hint window for a text: the text measured in the font and
// word-wrapped at maxHintWidth - 22 pixels (a longer single word widens it), without
// mnemonic processing; tw + 22 wide and th + 6 high.
QSize FlatHintSize(const QString& text, const QFont& font, int maxHintWidth);

// The hint window: a borderless topmost popup that never takes the focus and lets the mouse
// through. A one-pixel frame, a 14-pixel strip on the pointer's side with a small arrow in
// its corner nearest the pointer, the text beside it.
class TFlatHintWindow : public QWidget {
    Q_OBJECT

public:
    TFlatHintWindow();

    void SetLook(const QFont& font, const FlatHintColors& colors, int maxHintWidth);

    // Shows the text next to the pointer, placed by the quarter of the primary screen the
    // pointer is in. On Wayland, where a compositor places windows and tells no client where
    // they are, the hint is a popup of the window under the pointer: it keeps its place
    // beside the pointer as the quarters decide, with the quarter judged from the window's
    // nominal place, and the compositor may move it to keep it on screen.
    void ActivateHint(const QString& text, QPoint pointer, const QRect& primaryScreen);

    QString Text() const { return text_; }
    HintPlacement Placement() const { return placement_; }

    static constexpr int kStripWidth = 14;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // On Wayland: makes the hint a popup of the top-level window at the pointer (or of the
    // active window), as a compositor shows a popup only relative to a window of its client.
    void AttachToWindowAt(QPoint pointer);

    QString text_;
    QFont font_;
    FlatHintColors colors_;
    int maxHintWidth_ = 200;
    HintPlacement placement_;
};

} // namespace styling
