#pragma once

#include "styling/HintStateMachine.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QtGlobal>
#include <memory>

class QWidget;

namespace styling {

class TFlatHintWindow;

// The hint component. Once loaded it shows every hint of the application in its flat hint
// window: it watches the pointer, key presses and clicks in all the application's windows,
// feeds them with the time to the hint state machine, and shows or hides the window as it
// says, after the flat hint's delays (HintDelays). Hint texts come from forms::HintOf.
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
    explicit TFlatHint(QObject* parent = nullptr);
    ~TFlatHint() override;

    // Takes over the application's hints.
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
    // Takes each event at the time of the hints' steady clock (milliseconds since the
    // component was made); the alarm at the state machine's next deadline comes as a timer
    // event, and lets the wait run out at that clock's time.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    // What eventFilter and timerEvent do, at a given time on that clock.
    bool EventAt(qint64 now, QObject* watched, QEvent* event);
    void TimeCameAt(qint64 now);

private:
    void ApplyLook();
    void PointerAt(qint64 now, QPoint globalPosition);
    // Shows or hides the window as the state machine says, and sets the alarm.
    void Synchronize(qint64 now);

    QFont font_;
    QColor colorBackground_{255, 255, 255};
    QColor colorBorder_{0, 0, 0};
    QColor colorArrowBackground_{255, 210, 83};
    QColor colorArrow_{0, 0, 0};
    int maxHintWidth_ = 200;
    std::unique_ptr<TFlatHintWindow> window_;
    HintStateMachine machine_;
    QPointer<QWidget> target_;
    QPoint pointer_;
    QElapsedTimer clock_;
    int alarm_ = 0; // the timer's id, 0 when none is set
};

} // namespace styling
