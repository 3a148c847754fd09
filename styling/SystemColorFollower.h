#pragma once

#include <QObject>
#include <QPalette>

namespace styling {

// Keeps the system colours in step with the desktop. It watches the application: when the
// desktop changes its theme (the toolkit's theme-change event), it reads the platform theme's
// palette afresh; when someone else sets a palette on the application, it takes that one as
// the desktop's. Either way the system colours are taken from it (SchemeFromDesktop), the
// application gets the palette of those colours, and every widget repaints: the window, its
// styled controls, its hints and an open message box.
class SystemColorFollower : public QObject {
    Q_OBJECT

public:
    // The one follower, made on first use; the toolkit's application object owns it.
    static SystemColorFollower* Instance();

    // Takes the system colours for a desktop with this palette, at once.
    void Follow(const QPalette& desktop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SystemColorFollower(QObject* parent);
    // Changes are taken up once the event that told of them is done with.
    void FollowLater();
    void FollowPending();

    // The desktop's palette last followed, and the application's palette set for it.
    QPalette desktop_;
    QPalette applied_;
    bool followed_ = false;
    bool applying_ = false;
    bool pending_ = false;
    bool themeReadPending_ = false;
};

} // namespace styling
