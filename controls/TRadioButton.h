#pragma once

#include "forms/EventHandlers.h"

#include <QRadioButton>

namespace controls {

// A radio button. Its OnClick handler runs when it becomes checked, but not while the form
// is being built from its layout. It is a tab stop while it is checked. Its whole rectangle
// is the button: a click anywhere in it counts.
class TRadioButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked)
    Q_PROPERTY(forms::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    explicit TRadioButton(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    forms::TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(const forms::TNotifyEvent& handler) { onClick_ = handler; }

    // The form reader calls this once the layout is read.
    Q_INVOKABLE void Loaded() { loaded_ = true; }

private:
    QString caption_;
    forms::TNotifyEvent onClick_;
    bool loaded_ = false;
};

} // namespace controls
