#include "TabOrder.h"

#include "forms/StoredProperties.h"

#include <QList>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <vector>

namespace forms {

void SetStoredTabOrders(QWidget* parent) {
    // Controls with a tab order, by it; of the same order, in the order of their creation (the
    // position breaks the tie: a plain sort gives the order a stable sort would).
    struct Place {
        int order;
        std::size_t position;
        QWidget* control;
    };
    std::vector<Place> ordered;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!IsStoredControl(child)) {
            continue;
        }
        SetStoredTabOrders(child);
        if (StoredTabOrder(child) >= 0) {
            ordered.push_back({StoredTabOrder(child), ordered.size(), child});
        }
        if (!StoredTabStop(child)) {
            child->setFocusPolicy(
                static_cast<Qt::FocusPolicy>(child->focusPolicy() & ~Qt::TabFocus));
        }
    }
    std::sort(ordered.begin(), ordered.end(), [](const Place& a, const Place& b) {
        return std::tie(a.order, a.position) < std::tie(b.order, b.position);
    });
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        QWidget::setTabOrder(ordered[i - 1].control, ordered[i].control);
    }
}

} // namespace forms
