#pragma once

#include "styling/HintStateMachine.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

namespace styling {

// The time the hint tracker goes by, and its alarm. The program's is SteadyHintClock.
class HintClock {
public:
    using Alarm = std::function<void()>;

    virtual ~HintClock() = default;

    // Milliseconds on a steady clock.
    virtual qint64 Now() const = 0;
    // Has alarm called once Now() has reached deadline, in place of any alarm set before.
    virtual void WakeAt(qint64 deadline, Alarm alarm) = 0;
    // Takes back the alarm set last, if it has not gone off.
    virtual void Cancel() = 0;
};

// The hint tracker's clock in the program: the time since the clock was made, and a
// precise single-shot timer for the alarm.
class SteadyHintClock final : public HintClock {
public:
    SteadyHintClock();

    qint64 Now() const override;
    void WakeAt(qint64 deadline, Alarm alarm) override;
    void Cancel() override;

private:
    QElapsedTimer elapsed_;
    QTimer timer_;
    Alarm alarm_;
};

class TFlatHintWindow;

// Shows every hint of the application in the flat hint window: watches the pointer, key
// presses and clicks in all the application's windows, feeds them with the time to the hint
// state machine, and shows or hides the window as it says. Hint texts come from
// forms::HintOf, the delays from the application object at each event, the time from the
// clock it is given (SteadyHintClock when none).
class FlatHintTracker : public QObject {
    Q_OBJECT

public:
    // The tracker watches the application until it is destroyed; it does not own window.
    FlatHintTracker(TFlatHintWindow* window, std::unique_ptr<HintClock> clock,
                    QObject* parent = nullptr);
    ~FlatHintTracker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets a wait that has run out by the clock take effect.
    void TimeCame();
    void PointerAt(QPoint globalPosition);
    void Synchronize();
    qint64 Now() const;

    TFlatHintWindow* window_;
    HintStateMachine machine_;
    QPointer<QWidget> target_;
    QPoint pointer_;
    std::unique_ptr<HintClock> clock_;
};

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
