/*
 * Walks the stored controls level by level, sorts each parent's children by stored tab order and
 * links neighbours in the focus chain.
 */
#include "TabOrder.h"

#include "forms/stored/StoredProperties.h"

#include <QList>
#include <QWidget>
#include <algorithm>

namespace forms {

void SetStoredTabOrders(QWidget* parent) {
    QList<QWidget*> ordered;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // An unmarked widget is skipped together with all it contains.
        if (!IsStoredControl(child)) {
            continue;
        }
        SetStoredTabOrders(child);
        // Controls with a negative order stay out of the chain.
        if (StoredTabOrder(child) >= 0) {
            ordered.append(child);
        }
        if (!StoredTabStop(child)) {
            // Clears the Tab bit alone, so focus by click remains.
            child->setFocusPolicy(
                static_cast<Qt::FocusPolicy>(child->focusPolicy() & ~Qt::TabFocus));
        }
    }
    // Stable, so controls with equal orders keep their child order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](QWidget* a, QWidget* b) { return StoredTabOrder(a) < StoredTabOrder(b); });
    for (qsizetype i = 1; i < ordered.size(); ++i) {
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
    }
}

} // namespace forms
