#pragma once

#include <QColor>

// The system colours of the classic desktop scheme the window is drawn in. Every colour the
// window, its controls and its hints use by name comes from here.
namespace forms {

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

} // namespace forms
