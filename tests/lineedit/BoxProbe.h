#pragma once

// What a user, a program and assistive technology can see of an edit box, read the same way
// from the toolkit's QLineEdit and from our SingleLineEdit, so that the two can be compared
// after every step of a script.

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QMenu;

namespace lineedit {
class SingleLineEdit;
}

namespace lineedit_test {

// A text short enough to print: long ones by their length, start and a checksum.
QString Summary(const QString& text);

// The state of a box after a step, as one comparable and printable record.
struct BoxState {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    QString selected;
    bool undo = false;
    bool redo = false;
    QStringList signalsEmitted;
    QString clipboard;
    QString primary;
    QString accessibleText;
    int accessibleCursor = 0;
    int accessibleSelectionStart = 0;
    int accessibleSelectionEnd = 0;
    QStringList accessibleEvents;

    bool operator==(const BoxState&) const = default;
};
std::string Describe(const BoxState& state);

// The calls a script makes on a box that are not events: the same names on both controls.
class Box {
public:
    virtual ~Box() = default;
    virtual QWidget* Widget() = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual int Cursor() const = 0;
    virtual int SelectionStart() const = 0;
    virtual QString Selected() const = 0;
    virtual bool UndoAvailable() const = 0;
    virtual bool RedoAvailable() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetSelection(int start, int length) = 0;
    virtual void SetCursor(int position) = 0;
    virtual void Insert(const QString& text) = 0;
    virtual void Backspace() = 0;
    virtual void Del() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void CursorForward(bool mark) = 0;
    virtual void CursorWordBackward(bool mark) = 0;
    virtual QMenu* ContextMenu() = 0;
};

// The toolkit's line edit or ours, in a window of its own with a second box of the same kind
// beside it (for drops between boxes).
std::unique_ptr<Box> MakeToolkitBox(QWidget* parent);
std::unique_ptr<Box> MakeOurBox(QWidget* parent);

// Records the signals a box emits, in order.
void RecordSignals(Box& box, QStringList* record);

// Records the accessibility events sent for a widget while alive.
class AccessibleEventRecorder {
public:
    explicit AccessibleEventRecorder(QObject* watched);
    ~AccessibleEventRecorder();
    QStringList Take();

private:
    static void Handle(QAccessibleEvent* event);
};

BoxState Read(Box& box, QStringList* signalsEmitted, AccessibleEventRecorder& events);

} // namespace lineedit_test
