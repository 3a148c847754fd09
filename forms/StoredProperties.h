#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace forms {

// The common control settings of a stored layout that Qt widgets have no property for,
// kept on each control by the form reader: that it came from the layout, its anchors, its
// tab order and whether it is a tab stop.
void MarkStoredControl(QWidget* control);
bool IsStoredControl(const QWidget* control);

void SetStoredAnchors(QWidget* control, const QStringList& anchors);
// The anchors of a control; akLeft, akTop when none are stored.
QStringList StoredAnchors(const QWidget* control);

void SetStoredTabOrder(QWidget* control, int tabOrder);
// The tab order within the parent; -1 when none is stored.
int StoredTabOrder(const QWidget* control);

void SetStoredTabStop(QWidget* control, bool tabStop);
// Whether the control is a tab stop: as stored, else whether it takes the focus by Tab.
bool StoredTabStop(const QWidget* control);

// The hint a control shows: its stored Hint when ShowHint is in effect for it (its own
// ShowHint, or its parent's while ParentShowHint holds). Empty when it has no hint.
QString HintOf(const QWidget* w);

// How the form reader records a control's hint settings.
void SetStoredHint(QWidget* w, const QString& hint);
void SetStoredShowHint(QWidget* w, bool showHint);
void SetStoredParentShowHint(QWidget* w, bool parentShowHint);

} // namespace forms
