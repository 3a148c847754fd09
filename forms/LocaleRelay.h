#pragma once

#include <QObject>

namespace forms {

// Tells the program when the desktop announces a change of locale or of system settings: it
// watches the toolkit's application object for them and passes each on as SettingsChanged.
class LocaleRelay : public QObject {
    Q_OBJECT

public:
    // Starts watching the toolkit's application object; it must exist.
    void Watch();

signals:
    void SettingsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace forms
