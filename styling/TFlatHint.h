#pragma once

#include "styling/HintClock.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <memory>

namespace styling {

class FlatHintTracker;
class TFlatHintWindow;

// The hint component. Once loaded it sets the application's hint delays and, from then on,
// shows every hint of the application in its flat hint window.
class TFlatHint : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QColor ColorBackground MEMBER colorBackground_ WRITE SetColorBackground)
    Q_PROPERTY(QColor ColorBorder MEMBER colorBorder_ WRITE SetColorBorder)
    Q_PROPERTY(
        QColor ColorArrowBackground MEMBER colorArrowBackground_ WRITE SetColorArrowBackground)
    Q_PROPERTY(QColor ColorArrow MEMBER colorArrow_ WRITE SetColorArrow)
    Q_PROPERTY(int MaxHintWidth MEMBER maxHintWidth_ WRITE SetMaxHintWidth)

public:
    // The hints are timed by clock (SteadyHintClock when none).
    explicit TFlatHint(QObject* parent = nullptr, std::unique_ptr<HintClock> clock = nullptr);
    ~TFlatHint() override;

    // Gives the application the flat hint's delays (HintDelays) and takes over its hints.
    Q_INVOKABLE void Loaded();

    QFont Font() const { return font_; }
    void SetFont(const QFont& font);
    void SetColorBackground(const QColor& color);
    void SetColorBorder(const QColor& color);
    void SetColorArrowBackground(const QColor& color);
    void SetColorArrow(const QColor& color);
    void SetMaxHintWidth(int width);

    // Null until loaded.
    TFlatHintWindow* HintWindow() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLook();

    QFont font_;
    QColor colorBackground_{255, 255, 255};
    QColor colorBorder_{0, 0, 0};
    QColor colorArrowBackground_{255, 210, 83};
    QColor colorArrow_{0, 0, 0};
    int maxHintWidth_ = 200;
    std::unique_ptr<TFlatHintWindow> window_;
    std::unique_ptr<HintClock> clock_; // until the tracker takes it
    FlatHintTracker* tracker_ = nullptr;
};

} // namespace styling
