#include "styling/ClassicLook.h"

#include "styling/ColorContrast.h"
#include "styling/DesktopColors.h"
#include "styling/RadioRingColors.h"
#include "styling/SystemColorFollower.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace styling {

QPalette SchemePalette(const forms::SystemColorScheme& scheme) {
    // The 3D edges the style draws the direction buttons' circles, the error box's button and
    // the menus' frames with stand out from the face they sit on (on a desktop's scheme).
    const auto edge = [&](const QColor& color) {
        return ContrastingEdgeColor(color, scheme.btnFace, scheme.edgeContrast);
    };
    const QColor light = edge(scheme.btnHighlight);
    const QColor dark = edge(scheme.btnShadow);
    QPalette palette(scheme.btnText, scheme.btnFace, light, dark, dark, scheme.windowText, light,
                     scheme.window, scheme.btnFace);
    palette.setColor(QPalette::WindowText, scheme.windowText);
    // The value boxes' text is the window text on the window colour; of a desktop whose
    // window colour is far from its button face, it is made to stand out there too.
    palette.setColor(QPalette::Text, LegibleTextColor(scheme.windowText, scheme.window));
    palette.setColor(QPalette::ButtonText, scheme.btnText);
    palette.setColor(QPalette::Button, scheme.btnFace);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Midlight, edge(scheme.light3D));
    palette.setColor(QPalette::Mid, dark);
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::Shadow, edge(scheme.dkShadow3D));
    palette.setColor(QPalette::Highlight, scheme.highlight);
    palette.setColor(QPalette::HighlightedText, scheme.highlightText);
    palette.setColor(QPalette::ToolTipBase, scheme.infoBk);
    palette.setColor(QPalette::ToolTipText, scheme.infoText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, scheme.grayText);
    palette.setColor(QPalette::Disabled, QPalette::Text, scheme.grayText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, scheme.grayText);
    // The direction buttons' rings are drawn thinner than a pixel: their colours are brought
    // out until the painted ring stands out.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        return WithVisibleRadioRing(palette, *QApplication::style(), scheme.edgeContrast);
    }
    return palette;
}

void ApplyClassicLook() {
    // Read before anything of ours is set: the desktop's palette, or the host's.
    const QPalette desktop = QGuiApplication::palette();
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    }
    SystemColorFollower::Instance()->Follow(desktop);
}

} // namespace styling
