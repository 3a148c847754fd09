#include "forms/FormReader.h"
#include "forms/Keyboard.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

// Five controls in creation order A to E: two of the same tab order (A, D), two without one
// (B, E: labels, which never take the focus).
const char* const kLayout = "object F: TForm\n"
                            "  object A: TTabbed\n    TabOrder = 1\n  end\n"
                            "  object B: TTabbed\n  end\n"
                            "  object C: TTabbed\n    TabOrder = 0\n  end\n"
                            "  object D: TTabbed\n    TabOrder = 1\n  end\n"
                            "  object E: TTabbed\n  end\n"
                            "end\n";

std::string Names(const QList<QWidget*>& controls) {
    QStringList names;
    for (const QWidget* control : controls) {
        names.append(control->objectName());
    }
    return names.join(QLatin1Char(' ')).toStdString();
}

class TabOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::Application->Classes().Register(QStringLiteral("TTabbed"), [](QWidget* parent) {
            auto* control = new QWidget(parent);
            control->setFocusPolicy(Qt::StrongFocus);
            return control;
        });
        forms::ReadForm(&form, QString::fromLatin1(kLayout), QStringLiteral("TTABS"));
    }
    forms::TForm form;
};

// By tab order; of the same order, and without one (last), in the order of their creation.
TEST_F(TabOrderTest, ListsControlsByTabOrderAndTiesInCreationOrder) {
    EXPECT_EQ(Names(forms::TabOrderList(form.ClientArea())), "C A D B E");
}

// The toolkit's focus chain, which Tab follows, runs through the controls with a tab order in
// the same order.
TEST_F(TabOrderTest, ChainsTheToolkitsFocusInTabOrder) {
    QWidget* c = form.findChild<QWidget*>(QStringLiteral("C"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Names({c->nextInFocusChain(), c->nextInFocusChain()->nextInFocusChain()}), "A D");
}

} // namespace
