#pragma once

#include "lineedit/LineEditModel.h"

namespace lineedit {

// What one change of an edit box did, and how the edit that made it wants it told: the box
// fills in what changed, the edit says how it is announced.
struct ChangeRecord {
    // When the selection's signal and event are sent.
    enum class SelectionTold {
        IfMoved, // its ends moved, or it came or went
        Always,  // even if it stays the same (a move that extends it, as the toolkit tells it)
        IfEnded  // only if the change ended it (an undo step does not tell of one it brings back)
    };
    // How the text's change is told to assistive technology.
    enum class TextTold {
        Replacement,         // one event, before the signals
        RemovalAndInsertion, // a replacement as a removal and an insertion, before the signals
        AfterSignals,        // one event, after all the signals
        Untold               // no event (an undo step: the toolkit tells nothing)
    };

    const LineEditModel::Change* text = nullptr; // what the text changed by; null if it did not
    qsizetype oldCursor = 0;
    qsizetype oldAnchor = 0;
    bool edited = false;      // the user's edit: textEdited as well as textChanged
    bool cursorFirst = false; // the caret's move told before the text's change
    SelectionTold selection = SelectionTold::IfMoved;
    TextTold textEvent = TextTold::Replacement;
};

// The user's edit of the text.
inline constexpr ChangeRecord kEdit{.edited = true};
// The user's text put in where the caret or the selection is.
inline constexpr ChangeRecord kInsertion{.edited = true,
                                         .textEvent = ChangeRecord::TextTold::RemovalAndInsertion};
// A step back or forward in the undo history.
inline constexpr ChangeRecord kUndoStep{.edited = true,
                                        .cursorFirst = true,
                                        .selection = ChangeRecord::SelectionTold::IfEnded,
                                        .textEvent = ChangeRecord::TextTold::Untold};

} // namespace lineedit
