#include "controls/TRadioButton.h"

#include "forms/StoredProperties.h"
#include "forms/TApplication.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace controls {

namespace {

// The application's style, except that a radio button's whole rectangle is its click area:
// a click anywhere in it checks the button, and assistive technology reports the whole
// rectangle as its extent (the toolkit's own click area ends after the caption). One
// instance serves every radio button and lives as long as the application object.
class WholeButtonClickStyle : public QProxyStyle {
public:
    static WholeButtonClickStyle* Instance() {
        return forms::ToolkitOwned<WholeButtonClickStyle>(
            [] { return new WholeButtonClickStyle(); });
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_RadioButtonClickRect && option != nullptr) {
            return option->rect;
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    WholeButtonClickStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        setParent(qApp);
    }
};

} // namespace

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
    setStyle(WholeButtonClickStyle::Instance());
    // The checked radio button is the tab stop of its group.
    forms::SetStoredTabStop(this, false);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        forms::SetStoredTabStop(this, checked);
        if (checked && loaded_) {
            onClick_(this);
        }
    });
}

void TRadioButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setText(caption);
    // The form's keyboard handling offers mnemonics; Qt's own shortcut is not used.
    setShortcut(QKeySequence());
}

} // namespace controls
