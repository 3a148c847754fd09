#include "styling/TXPMenu.h"

#include "forms/SystemColors.h"

#include <QGuiApplication>
#include <QScreen>

namespace styling {

TXPMenu::TXPMenu(QObject* parent)
    : QObject(parent), color_(forms::clBtnFace), iconBackColor_(forms::clBtnFace),
      menuBarColor_(forms::clBtnFace), selectColor_(forms::clHighlight),
      selectBorderColor_(forms::clHighlight), selectFontColor_(forms::clMenuText),
      disabledColor_(forms::clGrayText), separatorColor_(forms::clBtnFace),
      checkedColor_(forms::clHighlight) {}

void TXPMenu::Loaded() {
    // Styling of the controls follows.
}

void TXPMenu::SetDisplayDepthSource(std::function<int()> source) {
    displayDepthSource_ = std::move(source);
}

int TXPMenu::DisplayDepth() const {
    if (displayDepthSource_) {
        return displayDepthSource_();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 32;
}

} // namespace styling
