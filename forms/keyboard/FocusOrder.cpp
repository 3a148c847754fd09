/*
 * Flattens the tree of stored controls into one list in tab order and walks it as a ring to find
 * where the focus goes next. The list is rebuilt from the widgets at each search and none is kept,
 * so a reference to a control never outlives the call here.
 */
#include "FocusOrder.h"

#include "forms/stored/StoredProperties.h"

#include <QWidget>
#include <algorithm>

namespace forms {

QList<QWidget*> StoredChildren(QWidget* parent) {
    QList<QWidget*> controls;
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && IsStoredControl(control)) {
            controls.append(control);
        }
    }
    return controls;
}

namespace {
void AppendInTabOrder(QWidget* parent, QList<QWidget*>& list) {
    QList<QWidget*> controls = StoredChildren(parent);
    // The sort must be stable: controls with equal tab orders keep their creation order.
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
        const int orderA = StoredTabOrder(a);
        const int orderB = StoredTabOrder(b);
        // Controls without a tab order (labels) never take the focus; they go last.
        return (orderA < 0 ? INT_MAX : orderA) < (orderB < 0 ? INT_MAX : orderB);
    });
    for (QWidget* control : controls) {
        list.append(control);
        AppendInTabOrder(control, list);
    }
}
} // namespace

QList<QWidget*> TabOrderList(QWidget* clientArea) {
    QList<QWidget*> list;
    AppendInTabOrder(clientArea, list);
    return list;
}

bool CanFocus(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

QWidget* FindNextControl(QWidget* clientArea, QWidget* current, bool forward, bool checkTabStop,
                         bool sameParent) {
    const QList<QWidget*> list = TabOrderList(clientArea);
    if (list.isEmpty()) {
        return nullptr;
    }
    const qsizetype count = list.size();
    qsizetype start = list.indexOf(current);
    // A null or unlisted current gives -1. Starting on the last entry makes the first forward step
    // land on 0; starting on 0 makes the first backward step land on count - 1.
    if (start < 0) {
        start = forward ? count - 1 : 0;
    }
    qsizetype i = start;
    for (qsizetype step = 0; step < count; ++step) {
        // Adding count - 1 steps back without a negative index: with 5 controls, 0 goes to (0 + 4)
        // % 5 = 4.
        i = (i + (forward ? 1 : count - 1)) % count;
        if (list[i] == current) {
            break;
        }
        QWidget* candidate = list[i];
        if (sameParent && current && candidate->parentWidget() != current->parentWidget()) {
            continue;
        }
        if (CanFocus(candidate) && (!checkTabStop || StoredTabStop(candidate))) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace forms
