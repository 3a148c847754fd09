#pragma once

#include "EventHandler.h"

#include <QLineEdit>

namespace forms {

// A single-line edit box. Each character typed into it is first handed to its OnKeyPress
// handler, which may discard it by setting it to 0.
class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(forms::TKeyPressEvent OnKeyPress READ OnKeyPress WRITE SetOnKeyPress)

public:
    explicit TEdit(QWidget* parent = nullptr);

    TKeyPressEvent OnKeyPress() const { return onKeyPress_; }
    void SetOnKeyPress(const TKeyPressEvent& handler) { onKeyPress_ = handler; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TKeyPressEvent onKeyPress_;
};

} // namespace forms
