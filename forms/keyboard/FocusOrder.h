#pragma once

#include <QList>

class QWidget;

namespace forms {

// The stored controls placed directly in parent, in creation order.
QList<QWidget*> StoredChildren(QWidget* parent);

// The stored controls of a form's client area in tab order: each parent's controls sorted by
// their tab order, every container followed by its own controls.
QList<QWidget*> TabOrderList(QWidget* clientArea);

// Whether a control can take the focus now: shown, enabled and taking focus at all.
bool CanFocus(const QWidget* control);

// The control that follows (or precedes) current in the tab order list, wrapping around:
// with checkTabStop only tab stops count, with sameParent only controls that share
// current's parent. Null when there is none. Without a current control the search starts
// at the list's beginning (or end).
QWidget* FindNextControl(QWidget* clientArea, QWidget* current, bool forward, bool checkTabStop,
                         bool sameParent);

} // namespace forms
