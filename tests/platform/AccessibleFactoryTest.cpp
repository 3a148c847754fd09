// The accessibility factory installer: the interface it makes reaches a class and every class
// derived from it, and nothing else.
#include "platform/AccessibleFactory.h"
#include "WidgetTestProgram.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace widget_test {

// These tests need no application set-up of their own.
std::shared_ptr<void> PrepareProgram() {
    return nullptr;
}

} // namespace widget_test

namespace {

// Q_OBJECT gives each class here its own class name in the meta-object, which Qt passes to
// accessibility factories, going from the object's class up through its bases.
class Gauge : public QWidget {
    Q_OBJECT
};

class RoundGauge : public Gauge {
    Q_OBJECT
};

class Panel : public QWidget {
    Q_OBJECT
public:
    // Read by the maker when the interface is asked for.
    bool shown = true;
};

QAccessibleInterface* MakeGaugeAccessible(Gauge* gauge) {
    return new QAccessibleWidget(gauge, QAccessible::Chart);
}

QAccessibleInterface* MakePanelAccessible(Panel* panel) {
    return panel->shown ? new QAccessibleWidget(panel, QAccessible::Pane) : nullptr;
}

// Qt keeps the interface it returns and owns it, so it is not deleted here.
QAccessible::Role RoleOf(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

TEST(AccessibleFactory, ReachesTheClassAndItsDerivedClassesOnly) {
    platform::InstallAccessibleFactory<Gauge, MakeGaugeAccessible>();
    // Installing the same maker twice must leave the results below unchanged.
    platform::InstallAccessibleFactory<Gauge, MakeGaugeAccessible>();
    Gauge gauge;
    RoundGauge roundGauge;
    QWidget plain;
    EXPECT_EQ(RoleOf(gauge), QAccessible::Chart);
    EXPECT_EQ(RoleOf(roundGauge), QAccessible::Chart);
    EXPECT_NE(RoleOf(plain), QAccessible::Chart);
}

TEST(AccessibleFactory, LeavesToTheToolkitWhatTheMakerDeclines) {
    platform::InstallAccessibleFactory<Panel, MakePanelAccessible>();
    Panel shownPanel;
    Panel declinedPanel;
    // Has to come before the first query, as Qt caches the interface made for an object.
    declinedPanel.shown = false;
    QWidget plain;
    EXPECT_EQ(RoleOf(shownPanel), QAccessible::Pane);
    // Compared with a plain widget's role, so the test does not depend on which role the toolkit
    // gives by default.
    EXPECT_EQ(RoleOf(declinedPanel), RoleOf(plain));
}

} // namespace

#include "AccessibleFactoryTest.moc"
