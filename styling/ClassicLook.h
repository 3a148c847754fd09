#pragma once

#include "forms/SystemColors.h"

#include <QObject>
#include <QPalette>

class QStyle;

namespace styling {

// The palette of every window for a set of system colours.
QPalette SchemePalette(const forms::SystemColorScheme& scheme);

// The classic look of every window: Qt's "Windows" style with a palette of the system
// colours. They are the classic scheme, unless the desktop gives the toolkit a dark palette
// (the application's palette at this call: the platform theme's, or one set by the
// program's host): then they are taken from that palette (SchemeFromDesktop, below). From
// then on the window follows the desktop when it changes its colours (SystemColorFollower).
void ApplyClassicLook();

// The system colours a desktop gives: the toolkit's palette on a dark desktop, the classic
// scheme on a light one.
//
// A dark scheme: the palette's window text is lighter than its window background.
bool IsDarkPalette(const QPalette& palette);

// The system colours for a desktop whose toolkit palette is the given one. A dark palette
// gives its own colours (face from Button, window from Base, texts from WindowText, Text and
// ButtonText, highlight from Highlight and HighlightedText, the 3D edges and the window frame
// from Dark, Light, Midlight and Shadow); a pair of text and background that would not be
// legible takes black or white instead of the text, and the edges drawn in these colours keep
// kVisibleContrast (see SchemePalette and the flat look); the disabled text keeps
// kFaintContrast against the highlight. Any other palette gives the classic
// scheme.
forms::SystemColorScheme SchemeFromDesktop(const QPalette& palette);

// The 3D edge colours of a palette (Dark, Shadow, Light, Midlight, and Mid with Dark) brought
// out so far that the ring the style draws a direction button's circle with stands out, as
// painted, from the face around it and from the circle's inside (the window colour, or the
// face while the button is held down) by minimum or more in each eighth of the circle: the
// ring is a line thinner than a pixel, smoothed, so that none of its pixels has the colour it
// is drawn in. The colours are mixed with white or black by the nearest per cent that does
// (styling/ColorRules.h's rule, judged on the painted pixels); with a minimum of 1 or less
// the palette is returned as it is.
QPalette WithVisibleRadioRing(const QPalette& palette, const QStyle& style, double minimum);

// The least contrast, over the eighths of the circle, of the best ring pixel there with the
// face and with the inside, as the style paints the ring of an unchecked button at rest and
// held down with this palette.
double RadioRingContrast(const QPalette& palette, const QStyle& style);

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
