#pragma once

#include <QObject>

namespace styling {

// The XP-look styling component. Placed on a form, it gives the value boxes (TEdit) and the
// picture buttons (TBitBtn) that sit directly in the form's client area a flat look with hot,
// focused and pressed states, in colours derived from the system colours. The settings for
// menus and toolbars, which the window has none of, and those that only matter for other
// colours or disabled buttons are accepted in a stored layout and ignored.
class TXPMenu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("IgnoredStoredProperties",
                "UseSystemColors GrayLevel AutoDetect Font Color IconBackColor MenuBarColor "
                "SelectColor SelectBorderColor SelectFontColor DisabledColor SeparatorColor "
                "CheckedColor UseDimColor IconWidth DrawSelect Gradient FlatMenu DrawMenuBar "
                "OverrideOwnerDraw")
    Q_PROPERTY(bool Active MEMBER active_)
    Q_PROPERTY(int DimLevel MEMBER dimLevel_)

public:
    explicit TXPMenu(QObject* parent = nullptr);

    // Styles the value boxes and picture buttons placed directly on the parent form.
    Q_INVOKABLE void Loaded();

protected:
    // The bits per pixel of the display the styled controls are drawn for, read each time a
    // control is painted: the primary screen's depth.
    virtual int DisplayDepth() const;

private:
    bool active_ = true;
    int dimLevel_ = 30;
};

} // namespace styling
