#pragma once

#include <QDialog>
#include <QString>

class QAbstractButton;

namespace dialogs {

// The error display's message box: the application title as caption, the error icon, the
// message as plain text and one "OK" button; the box is at least wide enough for a title
// bar to show its whole caption. A long message wraps, also inside long runs without
// spaces, and scrolls when it is taller than the screen allows, so that the box and its
// button stay on the screen. The user text a message quotes (between its first and last
// apostrophe) is shown as an isolated run, so that direction controls in it never reorder
// the rest of the message; of a very long quote the box shows the beginning and the end.
// Ctrl+C copies caption, the exact text and button as plain text, as classic message boxes
// do.
class ErrorBox : public QDialog {
    Q_OBJECT

public:
    // The box belongs to owner (transient for it), when given.
    ErrorBox(const QString& caption, const QString& text, QWidget* owner = nullptr);

    QString Text() const { return text_; }
    QAbstractButton* OkButton() const { return okButton_; }

    // What Ctrl+C puts on the clipboard.
    QString CopiedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString text_;
    QAbstractButton* okButton_;
};

// Shows the error box modal to the whole application and waits until it is closed. A held
// mouse capture is cancelled first; afterwards the window that was active and the control
// that had the focus get them back.
void ShowErrorBox(const QString& caption, const QString& text);

} // namespace dialogs
