/*
 * Builds a palette from the stored system colours and applies it to the application together with
 * Qt's "Windows" style.
 */
#include "ClassicLook.h"

#include "forms/stored/SystemColors.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace forms {

QPalette ClassicPalette() {
    // The constructor takes window text, button, light, dark, mid, text, bright text, base and
    // window, in that order; it fills all colour groups.
    QPalette palette(clBtnText, clBtnFace, clBtnHighlight, clBtnShadow, clBtnShadow, clWindowText,
                     clBtnHighlight, clWindow, clBtnFace);
    palette.setColor(QPalette::WindowText, clWindowText);
    palette.setColor(QPalette::Text, clWindowText);
    palette.setColor(QPalette::ButtonText, clBtnText);
    palette.setColor(QPalette::Button, clBtnFace);
    palette.setColor(QPalette::Light, clBtnHighlight);
    palette.setColor(QPalette::Midlight, cl3DLight);
    palette.setColor(QPalette::Mid, clBtnShadow);
    palette.setColor(QPalette::Dark, clBtnShadow);
    palette.setColor(QPalette::Shadow, cl3DDkShadow);
    palette.setColor(QPalette::Highlight, clHighlight);
    palette.setColor(QPalette::HighlightedText, clHighlightText);
    palette.setColor(QPalette::ToolTipBase, clInfoBk);
    palette.setColor(QPalette::ToolTipText, clInfoText);
    // A call without a group sets the role in all groups, so the grey texts for disabled controls
    // must come after those calls.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, clGrayText);
    palette.setColor(QPalette::Disabled, QPalette::Text, clGrayText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, clGrayText);
    return palette;
}

void ApplyClassicLook() {
    // Without that style create returns null: the current style stays and the palette is still
    // applied.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    }
    QApplication::setPalette(ClassicPalette());
}

} // namespace forms
