// The edit control: its context menu.
#include "lineedit/SingleLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include <cstdlib>
#include <xcb/xcb.h>

namespace lineedit {

namespace {

// A menu entry's text with the shortcut that does its work in any box, if it has one: the
// Ctrl+letter shortcuts are left out, as a box may use those keys for something else.
QString WithShortcut(const QString& text, const QKeySequence& key) {
    if (key.isEmpty() || QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        return text;
    }
    return text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

QAction* AddAction(QMenu* menu, const char* text, const QKeySequence& key, const char* icon,
                   bool enabled) {
    // The toolkit's line edit's own words, which its translations translate.
    QAction* action =
        menu->addAction(WithShortcut(QCoreApplication::translate("QLineEdit", text), key));
    action->setEnabled(enabled);
    if (QIcon::hasThemeIcon(QLatin1String(icon))) {
        action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    }
    return action;
}

// Whether Paste is offered. The toolkit's line edit asks for the clipboard's text, which on X11
// is a request to the program that holds the clipboard: one that never answers held the menu
// (and the window) for the clipboard's timeout. Here the X server is asked only who holds the
// clipboard. Our own clipboard is read as the toolkit reads it, and so are the other platforms'
// (the offscreen one holds it in the program; on Wayland the toolkit reads it through the
// compositor, within a time limit of its own).
bool PasteIsOffered() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // (The offscreen platform has the interface too, without a connection.)
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || clipboard->ownsClipboard()) {
        const QMimeData* data = clipboard->mimeData();
        return data != nullptr && !data->text().isEmpty();
    }
    static constexpr char kName[] = "CLIPBOARD";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) {
        return false; // the connection is gone; there is nothing to paste from
    }
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool held = owner != nullptr && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return held;
}

} // namespace

// ---- Context menu ----------------------------------------------------------------------

QMenu* SingleLineEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool selection = model_.HasSelection();
    if (!readOnly_) {
        connect(AddAction(menu, "&Undo", QKeySequence(), "edit-undo", model_.CanUndo()),
                &QAction::triggered, this, &SingleLineEdit::undo);
        connect(AddAction(menu, "&Redo", QKeySequence(), "edit-redo", model_.CanRedo()),
                &QAction::triggered, this, &SingleLineEdit::redo);
        menu->addSeparator();
        connect(AddAction(menu, "Cu&t", QKeySequence(Qt::SHIFT | Qt::Key_Delete), "edit-cut",
                          selection),
                &QAction::triggered, this, &SingleLineEdit::cut);
    }
    connect(
        AddAction(menu, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert), "edit-copy", selection),
        &QAction::triggered, this, &SingleLineEdit::copy);
    if (!readOnly_) {
        connect(AddAction(menu, "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert), "edit-paste",
                          PasteIsOffered()),
                &QAction::triggered, this, &SingleLineEdit::paste);
        connect(AddAction(menu, "Delete", QKeySequence(), "edit-delete",
                          selection && model_.Size() > 0),
                &QAction::triggered, this,
                [this] { Change([&] { return model_.RemoveSelection(); }, kEdit); });
    }
    menu->addSeparator();
    connect(AddAction(menu, "Select All", QKeySequence(), "edit-select-all",
                      model_.Size() > 0 && !model_.AllSelected()),
            &QAction::triggered, this, &SingleLineEdit::selectAll);
    return menu;
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    // During a composition the input method keeps the box: a menu would take the focus from
    // it, and an input method that then gives up its composition as it stands (fcitx5) would
    // leave its raw letters in the box. The click is the input method's, as in the toolkit's
    // line edit.
    if (!preedit_.text.isEmpty()) {
        return;
    }
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace lineedit
