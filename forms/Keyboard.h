#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>

class QWidget;
class QKeyEvent;

// The keyboard of a form: the dialog keys, the focus order they move along, mnemonics, and the
// controls that keep their typed text.
namespace forms {

// What a control says it is by deriving from this: one that takes typed text and uses the
// arrow keys itself (an edit box). The form's keyboard handling (DialogKeys) leaves it its
// characters, arrows, Enter and Esc; other controls get them as a dialog's controls do.
class TypedTextControl {
public:
    virtual ~TypedTextControl() = default;

protected:
    TypedTextControl() = default;
    TypedTextControl(const TypedTextControl&) = default;
    TypedTextControl& operator=(const TypedTextControl&) = default;
};

// The stored controls placed directly in parent, in creation order.
QList<QWidget*> StoredChildren(QWidget* parent);

// The stored controls of a form's client area in tab order: each parent's controls sorted by
// their tab order, every container followed by its own controls.
QList<QWidget*> TabOrderList(QWidget* clientArea);

// Whether a control can take the focus now: shown, enabled and taking focus at all.
bool CanFocus(const QWidget* control);

// The control that follows (or precedes) current in the tab order list, wrapping around:
// with checkTabStop only tab stops count, with sameParent only controls that share
// current's parent. Null when there is none. Without a current control the search starts
// at the list's beginning (or end).
QWidget* FindNextControl(QWidget* clientArea, QWidget* current, bool forward, bool checkTabStop,
                         bool sameParent);

// The mnemonic letter of a caption: the character after the last single "&" ("&&" stands
// for a literal ampersand), or a null character when there is none.
QChar MnemonicLetter(const QString& caption);

// A caption as shown: each single "&" removed, "&&" shown as one "&".
QString ShownCaption(const QString& caption);

// Whether a typed character is the caption's mnemonic, letters compared without case.
bool IsMnemonic(QChar typed, const QString& caption);

// Offers a mnemonic character to the controls of a form in the fixed order: at each level
// the labels first, then the other controls, each in stored order, containers passing it on
// to their own controls. The first control that accepts it acts on it: a label gives the
// focus to its focus target, a button takes the focus and is clicked, a control with an
// invokable AcceptMnemonic(QChar) decides itself. True when a control took it.
bool OfferMnemonic(QWidget* clientArea, QChar typed);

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
