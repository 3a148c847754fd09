#pragma once

#include <QChar>
#include <QString>

class QWidget;

namespace forms {

// The mnemonic letter of a caption: the character after the last single "&" ("&&" stands
// for a literal ampersand), or a null character when there is none.
QChar MnemonicLetter(const QString& caption);

// A caption as shown: each single "&" removed, "&&" shown as one "&".
QString ShownCaption(const QString& caption);

// Whether a typed character is the caption's mnemonic, letters compared without case.
bool IsMnemonic(QChar typed, const QString& caption);

// Offers a mnemonic character to the controls of a form in the fixed order: at each level
// the labels first, then the other controls, each in stored order, containers passing it on
// to their own controls. The first control that accepts it acts on it: a label gives the
// focus to its focus target, a button takes the focus and is clicked, a control with an
// invokable AcceptMnemonic(QChar) decides itself. True when a control took it.
bool OfferMnemonic(QWidget* clientArea, QChar typed);

} // namespace forms
