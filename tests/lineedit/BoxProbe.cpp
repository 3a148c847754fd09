#include "BoxProbe.h"

#include "AccessibleEvents.h"

#include "lineedit/SingleLineEdit.h"

#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <limits>
#include <sstream>

namespace lineedit_test {

// Used for recorded lines as well as for printing, so it must give equal results for equal texts.
// Up to 80 UTF-16 units pass unchanged. A megabyte of the sample text becomes its length 1048576,
// the start "12345 678.9 -0 12345" and a hexadecimal hash, through which a change beyond the first
// 20 units still shows.
QString Summary(const QString& text) {
    if (text.size() <= 80) {
        return text;
    }
    return QStringLiteral("[%1 characters: %2... #%3]")
        .arg(text.size())
        .arg(text.left(20))
        .arg(qHash(text), 0, 16);
}

// Only for failure messages: the comparison itself uses the full texts in BoxState, so two long
// texts may differ here in nothing but their hash.
std::string Describe(const BoxState& s) {
    std::ostringstream out;
    out << "text \"" << Summary(s.text).toStdString() << "\" caret " << s.cursor << " selection "
        << s.selectionStart << " \"" << Summary(s.selected).toStdString() << "\" undo " << s.undo
        << " redo " << s.redo
        << "\n  observed: " << s.signalsEmitted.join(QStringLiteral(", ")).toStdString()
        << "\n  clipboard \"" << Summary(s.clipboard).toStdString() << "\" primary \""
        << Summary(s.primary).toStdString() << "\"\n  accessible \""
        << Summary(s.accessibleText).toStdString() << "\" caret " << s.accessibleCursor
        << " selection " << s.accessibleSelectionStart << "-" << s.accessibleSelectionEnd
        << "\n  accessible events: " << s.accessibleEvents.join(QStringLiteral(", ")).toStdString();
    return out.str();
}

namespace {

// The two controls share member names but no base class that declares them, so a template makes
// the same forwarding code fit both. An edit type that lacks one of these members fails to
// compile.
template <typename Edit> class BoxOf : public Box {
public:
    // The parent widget owns the edit and deletes it; the box only points to it. Nothing may be
    // called on the box once the parent is gone, and without a parent nobody would delete the
    // edit.
    explicit BoxOf(QWidget* parent) : edit_(new Edit(parent)) {}
    QWidget* Widget() override { return edit_; }
    QString Text() const override { return edit_->text(); }
    void SetText(const QString& text) override { edit_->setText(text); }
    int Cursor() const override { return edit_->cursorPosition(); }
    int SelectionStart() const override { return edit_->selectionStart(); }
    QString Selected() const override { return edit_->selectedText(); }
    bool UndoAvailable() const override { return edit_->isUndoAvailable(); }
    bool RedoAvailable() const override { return edit_->isRedoAvailable(); }
    void SetReadOnly(bool readOnly) override { edit_->setReadOnly(readOnly); }
    void SetSelection(int start, int length) override { edit_->setSelection(start, length); }
    void SetCursor(int position) override { edit_->setCursorPosition(position); }
    void Insert(const QString& text) override { edit_->insert(text); }
    void Backspace() override { edit_->backspace(); }
    void Del() override { edit_->del(); }
    void Undo() override { edit_->undo(); }
    void Redo() override { edit_->redo(); }
    void Cut() override { edit_->cut(); }
    void Copy() override { edit_->copy(); }
    void Paste() override { edit_->paste(); }
    void CursorForward(bool mark) override { edit_->cursorForward(mark); }
    void CursorWordBackward(bool mark) override { edit_->cursorWordBackward(mark); }
    // Each call makes a new menu, which the caller has to delete.
    QMenu* ContextMenu() override { return edit_->createStandardContextMenu(); }

    // Public because MakeToolkitBox and RecordSignals need the concrete control, which Box does
    // not give them.
    Edit* edit_;
};

// All four signals append to the one list, which keeps their relative order. The connections last
// as long as the edit, so the list must stay alive for as long as the edit can emit.
template <typename Edit> void Connect(Edit* edit, QStringList* record) {
    QObject::connect(edit, &Edit::textChanged, [record](const QString& text) {
        record->append(QStringLiteral("textChanged(%1)").arg(Summary(text)));
    });
    QObject::connect(edit, &Edit::textEdited, [record](const QString& text) {
        record->append(QStringLiteral("textEdited(%1)").arg(Summary(text)));
    });
    QObject::connect(edit, &Edit::cursorPositionChanged, [record](int from, int to) {
        record->append(QStringLiteral("cursorPositionChanged(%1,%2)").arg(from).arg(to));
    });
    QObject::connect(edit, &Edit::selectionChanged,
                     [record] { record->append(QStringLiteral("selectionChanged")); });
}

// Only compared with an event's object, never dereferenced.
QObject* watchedObject = nullptr;
// Owned by the living recorder, and null when there is none.
QStringList* accessibleRecord = nullptr;

} // namespace

std::unique_ptr<Box> MakeToolkitBox(QWidget* parent) {
    auto box = std::make_unique<BoxOf<QLineEdit>>(parent);
    // Ours has no length limit (a box takes a paste of megabytes); the toolkit's stops at
    // 32,767 characters unless told otherwise.
    box->edit_->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

std::unique_ptr<Box> MakeOurBox(QWidget* parent) {
    return std::make_unique<BoxOf<lineedit::SingleLineEdit>>(parent);
}

// The signals belong to the concrete controls and are missing from Box, so the type is recovered
// by a cast. A Box of any other kind is left unconnected without notice.
void RecordSignals(Box& box, QStringList* record) {
    if (auto* toolkit = dynamic_cast<BoxOf<QLineEdit>*>(&box)) {
        Connect(toolkit->edit_, record);
    } else if (auto* ours = dynamic_cast<BoxOf<lineedit::SingleLineEdit>*>(&box)) {
        Connect(ours->edit_, record);
    }
}

AccessibleEventRecorder::AccessibleEventRecorder(QObject* watched) {
    watchedObject = watched;
    accessibleRecord = new QStringList;
    // Set last, when the object and the list that Handle reads are in place.
    SetAccessibleEventSink(&AccessibleEventRecorder::Handle);
}

AccessibleEventRecorder::~AccessibleEventRecorder() {
    // Detached first, so that no event can reach Handle while the list is being deleted.
    SetAccessibleEventSink(nullptr);
    delete accessibleRecord;
    accessibleRecord = nullptr;
    watchedObject = nullptr;
}

QStringList AccessibleEventRecorder::Take() {
    QStringList taken;
    // The swap hands over the gathered lines and leaves an empty list for the next step.
    taken.swap(*accessibleRecord);
    return taken;
}

void AccessibleEventRecorder::Handle(QAccessibleEvent* event) {
    if (accessibleRecord == nullptr || event->object() != watchedObject) {
        return;
    }
    QString line;
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        line = QStringLiteral("caret %1")
                   .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        line = QStringLiteral("selection %1-%2").arg(e->selectionStart()).arg(e->selectionEnd());
        break;
    }
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        line = QStringLiteral("inserted %1 \"%2\" caret %3")
                   .arg(e->changePosition())
                   .arg(Summary(e->textInserted()))
                   .arg(e->cursorPosition());
        break;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        line = QStringLiteral("removed %1 \"%2\" caret %3")
                   .arg(e->changePosition())
                   .arg(Summary(e->textRemoved()))
                   .arg(e->cursorPosition());
        break;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        line = QStringLiteral("updated %1 \"%2\" -> \"%3\" caret %4")
                   .arg(e->changePosition())
                   .arg(Summary(e->textRemoved()), Summary(e->textInserted()))
                   .arg(e->cursorPosition());
        break;
    }
    case QAccessible::ValueChanged:
    case QAccessible::NameChanged:
    case QAccessible::StateChanged:
    case QAccessible::LocationChanged:
    case QAccessible::Focus:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
        return; // not about the text
    default:
        line = QStringLiteral("event 0x%1").arg(static_cast<int>(event->type()), 0, 16);
        break;
    }
    accessibleRecord->append(line);
}

BoxState Read(Box& box, QStringList* signalsEmitted, AccessibleEventRecorder& events) {
    BoxState state;
    state.text = box.Text();
    state.cursor = box.Cursor();
    state.selectionStart = box.SelectionStart();
    state.selected = box.Selected();
    state.undo = box.UndoAvailable();
    state.redo = box.RedoAvailable();
    state.signalsEmitted = *signalsEmitted;
    // Emptied after the copy; otherwise the next snapshot would repeat this step's signals.
    signalsEmitted->clear();
    QClipboard* clipboard = QGuiApplication::clipboard();
    state.clipboard = clipboard->text(QClipboard::Clipboard);
    // Where the platform has no primary selection both boxes read the same fixed text, so the
    // field compares equal.
    state.primary = clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection)
                                                   : QStringLiteral("(none)");
    // Qt keeps and owns the interface, so it is not deleted here. If there is none, the accessible
    // fields keep their defaults: an empty text and zeros.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.Widget());
    if (accessible != nullptr && accessible->textInterface() != nullptr) {
        QAccessibleTextInterface* text = accessible->textInterface();
        state.accessibleText = accessible->text(QAccessible::Value);
        state.accessibleCursor = text->cursorPosition();
        text->selection(0, &state.accessibleSelectionStart, &state.accessibleSelectionEnd);
    }
    // Taken last, so an event raised by the queries above is counted with this step and not with
    // the next.
    state.accessibleEvents = events.Take();
    return state;
}

} // namespace lineedit_test
