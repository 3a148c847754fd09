#pragma once

#include <QColor>

// The system colours the window, its controls and its hints use by name.
namespace forms {

// The classic desktop scheme: the window's colours on a light desktop, or on one that gives
// no colours at all.
inline const QColor clBtnFace{212, 208, 200};
inline const QColor clBtnHighlight{255, 255, 255};
inline const QColor clBtnShadow{128, 128, 128};
inline const QColor cl3DDkShadow{64, 64, 64};
inline const QColor cl3DLight{212, 208, 200};
inline const QColor clBtnText{0, 0, 0};
inline const QColor clWindow{255, 255, 255};
inline const QColor clWindowText{0, 0, 0};
inline const QColor clWindowFrame{0, 0, 0};
inline const QColor clHighlight{10, 36, 106};
inline const QColor clHighlightText{255, 255, 255};
inline const QColor clGrayText{128, 128, 128};
inline const QColor clMenuText{0, 0, 0};
inline const QColor clInfoBk{255, 255, 225};
inline const QColor clInfoText{0, 0, 0};

// One set of system colours; by default the classic scheme.
struct SystemColorScheme {
    QColor btnFace = clBtnFace;
    QColor btnHighlight = clBtnHighlight;
    QColor btnShadow = clBtnShadow;
    QColor dkShadow3D = cl3DDkShadow;
    QColor light3D = cl3DLight;
    QColor btnText = clBtnText;
    QColor window = clWindow;
    QColor windowText = clWindowText;
    QColor windowFrame = clWindowFrame;
    QColor highlight = clHighlight;
    QColor highlightText = clHighlightText;
    QColor grayText = clGrayText;
    QColor menuText = clMenuText;
    QColor infoBk = clInfoBk;
    QColor infoText = clInfoText;
    // The least contrast an edge or a state of a control keeps against what is behind it
    // (styling/ColorRules.h): none on the classic scheme, whose colours are drawn as they
    // are; kVisibleContrast on a desktop's.
    double edgeContrast = 1.0;

    bool operator==(const SystemColorScheme&) const = default;
};

// The system colours in effect: those the application object holds (TApplication::Colors),
// the classic scheme until the desktop's colours are read (see styling/ClassicLook.h), and the
// classic scheme while there is no application object. Everything that paints asks for them when it
// paints.
const SystemColorScheme& SystemColors();

} // namespace forms
