#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

namespace {
int pixelsPerInchOverride = 0;
}

int ScreenPixelsPerInch() {
    if (pixelsPerInchOverride > 0) {
        return pixelsPerInchOverride;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

void SetScreenPixelsPerInch(int pixelsPerInch) {
    pixelsPerInchOverride = pixelsPerInch;
}

} // namespace platform
