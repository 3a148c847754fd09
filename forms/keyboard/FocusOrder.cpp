/*
 * Flattens the tree of stored controls under a client area into one list and walks it in a circle
 * to find where the focus goes next. The list is rebuilt from the widgets' children and stored tab
 * orders on each call, so no cached order has to be kept in step with the controls.
 */
#include "FocusOrder.h"

#include "forms/StoredProperties.h"

#include <QWidget>
#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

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
    // By tab order; controls without one (labels) never take the focus and go last. Controls
    // of the same order keep the order of their creation: the position breaks the tie, so a
    // plain sort gives the order a stable sort would.
    struct Place {
        int order;
        qsizetype position;
        QWidget* control;
    };
    const QList<QWidget*> children = StoredChildren(parent);
    std::vector<Place> places;
    places.reserve(static_cast<std::size_t>(children.size()));
    for (qsizetype i = 0; i < children.size(); ++i) {
        const int order = StoredTabOrder(children[i]);
        // Children stored with the orders 1, -1, 0 become 1, INT_MAX, 0 and come out as the third,
        // the first, the second.
        places.push_back({order < 0 ? INT_MAX : order, i, children[i]});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.order, a.position) < std::tie(b.order, b.position);
    });
    for (const Place& place : places) {
        QWidget* control = place.control;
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
    if (start < 0) {
        // The start lies one step before the first candidate. With 5 controls, forward starts at 4
        // and first looks at (4 + 1) % 5 = 0; backward starts at 0 and first looks at (0 + 4) % 5
        // = 4. Adding count - 1 steps back without a negative index.
        start = forward ? count - 1 : 0;
    }
    qsizetype i = start;
    for (qsizetype step = 0; step < count; ++step) {
        i = (i + (forward ? 1 : count - 1)) % count;
        // The circle is closed: current is not returned as its own successor.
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
