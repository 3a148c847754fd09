#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace forms {

// The keyboard handling of a form, in one place, as a classic dialog manager does it, before
// any control sees the key:
//  - Tab and Shift+Tab move through the tab stops in tab order, wrapping around; Ctrl+Tab
//    does nothing;
//  - an arrow key on a control that does not use arrows moves to the next (Right, Down) or
//    previous (Left, Up) control of the same parent, tab stops or not; a radio button
//    reached so is checked at once;
//  - Enter presses the focused button when no Shift, Ctrl or Alt is held, and does nothing
//    elsewhere; Esc does nothing; neither reaches any default or cancel button;
//  - Alt with a character offers it as a mnemonic (see OfferMnemonic) and types nothing;
//    so does a character typed without Ctrl or Alt on a control that takes no typed text.
// Controls that take typed text (the edit boxes) get their characters, Enter and Esc.
// It also gives the focus to the first tab stop when the form is first activated.
class DialogKeys : public QObject {
    Q_OBJECT

public:
    // Handles the keys of the top-level window whose controls lie in clientArea; it belongs
    // to the window.
    DialogKeys(QWidget* window, QWidget* clientArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(QWidget* focus, QKeyEvent* event);
    void SelectNext(QWidget* current, bool forward, bool checkTabStop, bool sameParent,
                    Qt::FocusReason reason);

    QWidget* window_;
    QWidget* clientArea_;
    bool activated_ = false;
};

} // namespace forms
