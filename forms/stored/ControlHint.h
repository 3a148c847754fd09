#pragma once

#include <QString>

class QWidget;

namespace forms {

// The hint a control shows: its stored Hint when ShowHint is in effect for it (its own
// ShowHint, or its parent's while ParentShowHint holds). Empty when it has no hint.
QString HintOf(const QWidget* w);

// How the form reader records a control's hint settings.
void SetStoredHint(QWidget* w, const QString& hint);
void SetStoredShowHint(QWidget* w, bool showHint);
void SetStoredParentShowHint(QWidget* w, bool parentShowHint);

} // namespace forms
