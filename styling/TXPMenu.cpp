#include "styling/TXPMenu.h"

#include "controls/TEdit.h"
#include "styling/StyledControls.h"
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

} // namespace

TXPMenu::TXPMenu(QObject* parent, std::function<int()> displayDepth)
    : QObject(parent), displayDepthSource_(std::move(displayDepth)) {}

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
    return displayDepthSource_ ? displayDepthSource_() : PrimaryScreenDepth();
}

} // namespace styling
