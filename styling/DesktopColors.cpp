/*
 * Translates a toolkit palette into the system colours the window is drawn with. IsDarkPalette
 * decides whether the palette is used at all. If it is, SchemeFromDesktop copies the backgrounds
 * and edges and then corrects the texts against those backgrounds, so each background must be
 * assigned before the text that is checked against it.
 */
#include "styling/DesktopColors.h"

#include "styling/ColorContrast.h"

#include <QPalette>

namespace styling {

bool IsDarkPalette(const QPalette& palette) {
    // The comparison is strict: a palette whose text and window are equally light does not count
    // as dark.
    return RelativeLuminance(palette.color(QPalette::Active, QPalette::WindowText)) >
           RelativeLuminance(palette.color(QPalette::Active, QPalette::Window));
}

forms::SystemColorScheme SchemeFromDesktop(const QPalette& palette) {
    forms::SystemColorScheme scheme;
    if (!IsDarkPalette(palette)) {
        return scheme;
    }
    const auto color = [&](QPalette::ColorRole role) {
        return palette.color(QPalette::Active, role);
    };
    scheme.btnFace = color(QPalette::Button);
    scheme.btnHighlight = color(QPalette::Light);
    scheme.btnShadow = color(QPalette::Dark);
    scheme.dkShadow3D = color(QPalette::Shadow);
    scheme.light3D = color(QPalette::Midlight);
    scheme.window = color(QPalette::Base);
    scheme.windowFrame = color(QPalette::Shadow);
    scheme.highlight = color(QPalette::Highlight);
    scheme.btnText = LegibleTextColor(color(QPalette::ButtonText), scheme.btnFace);
    // Checked against the button face, not scheme.window; SchemePalette checks it again over the
    // window colour for the value boxes.
    scheme.windowText = LegibleTextColor(color(QPalette::WindowText), scheme.btnFace);
    scheme.menuText = scheme.windowText;
    scheme.highlightText = LegibleTextColor(color(QPalette::HighlightedText), scheme.highlight);
    // A disabled menu entry's text sits on the highlight when the entry is under the pointer:
    // it need not be legible there, but must not vanish.
    scheme.grayText = ContrastingEdgeColor(palette.color(QPalette::Disabled, QPalette::WindowText),
                                           scheme.highlight, kFaintContrast);
    scheme.infoBk = color(QPalette::ToolTipBase);
    scheme.infoText = LegibleTextColor(color(QPalette::ToolTipText), scheme.infoBk);
    // Set on the dark path only, so a light desktop keeps the edge contrast a new scheme starts
    // with.
    scheme.edgeContrast = kVisibleContrast;
    return scheme;
}

} // namespace styling
