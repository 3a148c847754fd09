/*
 * Builds a modal error dialog around a measured message and runs it in its own event loop. The
 * constructor fixes the size of the text area before the layout is made, so the dialog takes its
 * size from its contents. The exact text is kept apart from the label's copy, which carries extra
 * break points, and is what Ctrl+C copies. The function at the end remembers window and focus,
 * shows the box and restores both.
 */
#include "ErrorBox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace forms {

namespace {

// The text with an invisible break opportunity (zero-width space) inside every run of more
// than 32 characters without a space, so that word wrapping can break it.
QString Breakable(const QString& text) {
    // A run of 70 characters gets breaks before its 33rd and 65th, giving pieces of 32, 32 and 6;
    // the character after a break counts as the first of the next piece.
    constexpr int longestRun = 32;
    QString result;
    result.reserve(text.size() + text.size() / longestRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > longestRun) {
            result += QChar(0x200B);
            run = 1;
        }
        result += c;
    }
    return result;
}

} // namespace

ErrorBox::ErrorBox(const QString& caption, const QString& text, QWidget* owner)
    : QDialog(owner), text_(text) {
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    // These flags replace the dialog's defaults: the title bar keeps its caption, system menu and
    // close button, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("ErrorBox"));

    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* message = new QLabel(Breakable(text));
    message->setObjectName(QStringLiteral("ErrorBoxText"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The name is the original text, so assistive technology doesn't get the inserted zero-width
    // spaces.
    message->setAccessibleName(text);

    // At most half the screen wide and, with the button, well within its height.
    const QRect screen =
        (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QFontMetrics metrics(message->font());
    const int naturalWidth = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text).width();
    // On a screen 1920 wide, a text of 1500 pixels is held to 960 and one of 12 widened to 60. The
    // inner maximum of 200 keeps the upper bound above the lower one, as clamp requires.
    const int textWidth = std::clamp(naturalWidth + 4, 60, std::max(200, screen.width() / 2));
    const int textHeight = message->heightForWidth(textWidth);
    const int maxTextHeight = std::max(40, screen.height() / 2);

    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(message);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setBackgroundRole(QPalette::Window);
    // A scroll bar gets width of its own; taken from the text's width, it would make the text wrap
    // into more lines than were measured.
    const int barWidth =
        textHeight > maxTextHeight ? scroller->verticalScrollBar()->sizeHint().width() : 0;
    scroller->setFixedSize(textWidth + barWidth, std::min(textHeight, maxTextHeight));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0);
    layout->addWidget(scroller, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The label's keyboard selection lets it take the focus too, so the button gets it explicitly.
    okButton_->setFocus();
}

QString ErrorBox::CopiedText() const {
    const QString line = QStringLiteral("---------------------------\n");
    return line + windowTitle() + QLatin1Char('\n') + line + text_ + QLatin1Char('\n') + line +
           okButton_->text() + QLatin1Char('\n') + line;
}

void ErrorBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Announced to assistive technology as an alert, like any message box.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopiedText());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowErrorBox(const QString& caption, const QString& text) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    // Other code can run while the box is open and may delete either widget; the guarded pointers
    // then turn null and the restoring below is skipped.
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focusWidget = QApplication::focusWidget();

    ErrorBox box(caption, text, activeWindow);
    QApplication::beep();
    box.exec();

    // The window comes first, since a control has the keyboard focus only while its window is
    // active.
    if (activeWindow) {
        activeWindow->activateWindow();
    }
    if (focusWidget) {
        focusWidget->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace forms
