/*
 * Emits a signal for each LocaleChange sent to qApp; a filter there also sees other objects'
 * events, hence the receiver check.
 */
#include "LocaleRelay.h"

#include <QCoreApplication>
#include <QEvent>

namespace forms {

void LocaleRelay::Watch() {
    qApp->installEventFilter(this);
}

bool LocaleRelay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::LocaleChange) {
        emit SettingsChanged();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
