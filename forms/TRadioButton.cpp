#include "TRadioButton.h"

#include "StoredProperties.h"

namespace forms {

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
    // The checked radio button is the tab stop of its group.
    SetStoredTabStop(this, false);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        SetStoredTabStop(this, checked);
        if (checked && loaded_) {
            onClick_(this);
        }
    });
}

void TRadioButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setText(caption);
    // The form's keyboard handling offers mnemonics; Qt's own shortcut is not used.
    setShortcut(QKeySequence());
}

} // namespace forms
