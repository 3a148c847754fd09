#include "TLabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace forms {

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    update();
}

void TLabel::SetFocusControl(QWidget* control) {
    focusControl_ = control;
    if (control && control->accessibleName().isEmpty()) {
        // "摄氏(&C):" names its box "摄氏": without the mnemonic and the colon.
        QString name = caption_;
        name.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|:$")));
        control->setAccessibleName(name.trimmed());
    }
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Transparent: the parent's background shows through; the text starts at the top left.
    style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption_, QPalette::WindowText);
}

} // namespace forms
