#include "styling/TXPMenu.h"

#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "forms/TForm.h"
#include "styling/XPButtonLook.h"
#include "styling/XPEditLook.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace styling {

namespace {

int PrimaryScreenDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 32;
}

// Which controls the XP look reaches: value boxes and picture buttons whose parent is the
// form's client area.

// The widget whose direct children are styled, for a styling component owned by owner (the
// form); null when the owner is not a form.
QWidget* StyledContainer(QObject* owner) {
    const auto* form = qobject_cast<forms::TForm*>(owner);
    return form != nullptr ? form->ClientArea() : nullptr;
}

// The object as a value box or a picture button to style, or null.
controls::TEdit* AsStyledEdit(QObject* object) {
    return qobject_cast<controls::TEdit*>(object);
}

QAbstractButton* AsStyledButton(QObject* object) {
    return qobject_cast<controls::TBitBtn*>(object);
}

} // namespace

TXPMenu::TXPMenu(QObject* parent) : QObject(parent) {}

void TXPMenu::Loaded() {
    if (!active_) {
        return;
    }
    QWidget* clientArea = StyledContainer(parent());
    if (clientArea == nullptr) {
        return;
    }
    // The styled controls may outlive this component while the form is taken down.
    const auto depth = [menu = QPointer<TXPMenu>(this)] {
        return menu.isNull() ? PrimaryScreenDepth() : menu->DisplayDepth();
    };
    // Only the controls placed directly on the form are reached; those inside other
    // controls (the flat frame's radio buttons) keep their ordinary look.
    for (QObject* child : clientArea->children()) {
        if (auto* edit = AsStyledEdit(child)) {
            new XPEditLook(edit, depth);
        } else if (auto* button = AsStyledButton(child)) {
            new XPButtonLook(button, dimLevel_, depth);
        }
    }
}

int TXPMenu::DisplayDepth() const {
    return PrimaryScreenDepth();
}

} // namespace styling
