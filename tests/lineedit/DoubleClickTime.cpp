/*
 * Replaces waiting for the double-click time with timer events sent straight to the box, found by
 * comparing each timer with the application's current interval, which therefore must not change
 * while such a timer runs.
 */
#include "DoubleClickTime.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QStyleHints>
#include <QTimerEvent>
#include <QWidget>

namespace lineedit_test {

void UseLongDoubleClickInterval() {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(longDoubleClickInterval);
}

int EndDoubleClickTime(QWidget* box) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(box->thread());
    int ended = 0;
    // The list is a copy, so the box may stop its timer while it handles the event.
    for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(box)) {
        if (timer.interval == QApplication::doubleClickInterval()) {
            QTimerEvent expired(timer.timerId);
            QCoreApplication::sendEvent(box, &expired);
            ++ended;
        }
    }
    return ended;
}

} // namespace lineedit_test
