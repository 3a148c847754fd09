#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

#include <functional>

namespace styling {

// The XP-look styling component. Placed on a form, it gives the value boxes (TEdit) and the
// picture buttons (TBitBtn) that sit directly in the form's client area a flat look with hot,
// focused and pressed states. The menu and toolbar settings are kept as stored; the window has
// no menus or toolbars for them to act on.
class TXPMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active MEMBER active_)
    Q_PROPERTY(bool UseSystemColors MEMBER useSystemColors_)
    Q_PROPERTY(int DimLevel MEMBER dimLevel_)
    Q_PROPERTY(int GrayLevel MEMBER grayLevel_)
    Q_PROPERTY(bool AutoDetect MEMBER autoDetect_)
    Q_PROPERTY(QFont Font MEMBER font_)
    Q_PROPERTY(QColor Color MEMBER color_)
    Q_PROPERTY(QColor IconBackColor MEMBER iconBackColor_)
    Q_PROPERTY(QColor MenuBarColor MEMBER menuBarColor_)
    Q_PROPERTY(QColor SelectColor MEMBER selectColor_)
    Q_PROPERTY(QColor SelectBorderColor MEMBER selectBorderColor_)
    Q_PROPERTY(QColor SelectFontColor MEMBER selectFontColor_)
    Q_PROPERTY(QColor DisabledColor MEMBER disabledColor_)
    Q_PROPERTY(QColor SeparatorColor MEMBER separatorColor_)
    Q_PROPERTY(QColor CheckedColor MEMBER checkedColor_)
    Q_PROPERTY(bool UseDimColor MEMBER useDimColor_)
    Q_PROPERTY(int IconWidth MEMBER iconWidth_)
    Q_PROPERTY(bool DrawSelect MEMBER drawSelect_)
    Q_PROPERTY(bool Gradient MEMBER gradient_)
    Q_PROPERTY(bool FlatMenu MEMBER flatMenu_)
    Q_PROPERTY(bool DrawMenuBar MEMBER drawMenuBar_)
    Q_PROPERTY(bool OverrideOwnerDraw MEMBER overrideOwnerDraw_)

public:
    explicit TXPMenu(QObject* parent = nullptr);

    // Styles the value boxes and picture buttons placed directly on the parent form.
    Q_INVOKABLE void Loaded();

    int DimLevel() const { return dimLevel_; }

    // Bits per pixel of the display the styled controls are drawn for; by default read from
    // the primary screen each time a control is painted.
    void SetDisplayDepthSource(std::function<int()> source);
    int DisplayDepth() const;

private:
    bool active_ = true;
    bool useSystemColors_ = true;
    int dimLevel_ = 30;
    int grayLevel_ = 10;
    bool autoDetect_ = true;
    QFont font_;
    QColor color_;
    QColor iconBackColor_;
    QColor menuBarColor_;
    QColor selectColor_;
    QColor selectBorderColor_;
    QColor selectFontColor_;
    QColor disabledColor_;
    QColor separatorColor_;
    QColor checkedColor_;
    bool useDimColor_ = false;
    int iconWidth_ = 24;
    bool drawSelect_ = true;
    bool gradient_ = false;
    bool flatMenu_ = true;
    bool drawMenuBar_ = false;
    bool overrideOwnerDraw_ = false;
    std::function<int()> displayDepthSource_;
};

} // namespace styling
