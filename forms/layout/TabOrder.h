#pragma once

class QWidget;

namespace forms {

// Chains the focus order of each parent's stored controls, at every level below parent, by
// their stored tab order, and takes the Tab key's focus from controls that are no tab stops.
void SetStoredTabOrders(QWidget* parent);

} // namespace forms
