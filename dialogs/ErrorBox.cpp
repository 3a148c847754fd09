#include "dialogs/ErrorBox.h"

#include "platform/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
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

namespace dialogs {

namespace {
// Assistive technology announces the error box as an alert.
QAccessibleInterface* MakeAlertAccessible(ErrorBox* box) {
    return new QAccessibleWidget(box, QAccessible::AlertMessage);
}
} // namespace

namespace {

// How much of a very long quotation the box shows: this many characters of its beginning and
// as many of its end. Ctrl+C and assistive technology get the whole text.
constexpr qsizetype kShownQuoteEnd = 5000;

bool IsParagraphSeparator(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || (u >= 0x1C && u <= 0x1E) || u == 0x85 || u == 0x2029;
}

bool IsIsolateInitiator(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x2066 || u == 0x2067 || u == 0x2068; // LRI, RLI, FSI
}

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// One paragraph of user text as an isolated run: whatever direction controls it holds, they
// reorder it alone, never the text around it. Isolates it leaves open are closed after it,
// and isolate ends it has in excess close isolates of our own, opened for them beforehand.
QString IsolatedParagraph(QStringView paragraph) {
    qsizetype open = 0;
    qsizetype excessEnds = 0;
    for (const QChar c : paragraph) {
        if (IsIsolateInitiator(c)) {
            ++open;
        } else if (c == kPopDirectionalIsolate) {
            open > 0 ? --open : ++excessEnds;
        }
    }
    QString isolated(excessEnds + 1, kFirstStrongIsolate);
    isolated.append(paragraph);
    isolated.append(QString(open + 1, kPopDirectionalIsolate));
    return isolated;
}

// User text for display: each paragraph isolated (the bidirectional algorithm treats each
// paragraph on its own).
QString Isolated(QStringView text) {
    QString result;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsParagraphSeparator(text[i])) {
            result += IsolatedParagraph(text.mid(start, i - start));
            if (i < text.size()) {
                result += text[i];
            }
            start = i + 1;
        }
    }
    return result;
}

// The quoted user text as shown: isolated; when it is very long, its beginning and its end
// with the number of characters left out between them.
QString ShownQuote(QStringView quote) {
    if (quote.size() <= 2 * kShownQuoteEnd + 100) {
        return Isolated(quote);
    }
    qsizetype headEnd = kShownQuoteEnd;
    if (quote[headEnd - 1].isHighSurrogate()) {
        --headEnd;
    }
    qsizetype tailStart = quote.size() - kShownQuoteEnd;
    if (quote[tailStart].isLowSurrogate()) {
        ++tailStart;
    }
    return Isolated(quote.left(headEnd)) +
           QStringLiteral(" \u2026 (%1 characters not shown) \u2026 ").arg(tailStart - headEnd) +
           Isolated(quote.mid(tailStart));
}

// The message as shown: the user's text it quotes (between its first and its last
// apostrophe) as an isolated run, so that the message reads in order whatever the quoted
// text holds.
QString ShownMessage(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('\''));
    const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
    if (open < 0 || close <= open) {
        return text;
    }
    return text.left(open + 1) + ShownQuote(QStringView(text).mid(open + 1, close - open - 1)) +
           text.mid(close);
}

// The text with an invisible break opportunity (zero-width space) inside every run of more
// than 32 characters without a space, so that word wrapping can break it.
QString Breakable(const QString& text) {
    constexpr int kLongestRun = 32;
    QString result;
    result.reserve(text.size() + text.size() / kLongestRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongestRun && !c.isLowSurrogate()) {
            result += QChar(0x200B);
            run = 1;
        }
        result += c;
    }
    return result;
}

// The text with each NUL shown as the box shows any other control character: as the font's
// box for a missing character. Drawn as it is, a NUL shows as nothing on X11, and a paste of
// "12", NUL, "34" would read as "12" and "34". U+0001, which fonts have no glyph for either,
// stands in for it on the screen only; the text, Ctrl+C and assistive technology keep the NUL.
QString WithNulsShown(QString text) {
    text.replace(QChar(u'\0'), QChar(u'\x01'));
    return text;
}

// The width a title bar needs to show the caption whole: the caption in a bold title font
// of the desktop's size (at least the box's own), and room for the title bar's icon and its
// three buttons, each about a line high, with their margins.
int CaptionRoom(const QString& caption, const QFont& boxFont) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (QFontInfo(font).pixelSize() < QFontInfo(boxFont).pixelSize()) {
        font = boxFont;
    }
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 4 * (metrics.height() + 8) + 16;
}

} // namespace

ErrorBox::ErrorBox(const QString& caption, const QString& text, QWidget* owner)
    : QDialog(owner), text_(text) {
    platform::InstallAccessibleFactory<ErrorBox, MakeAlertAccessible>();
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("ErrorBox"));

    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    const QString shown = Breakable(ShownMessage(WithNulsShown(text)));
    auto* message = new QLabel(shown);
    message->setObjectName(QStringLiteral("ErrorBoxText"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // Selectable by mouse for copying, but no input: a click on it takes no focus from OK
    // and shows no caret (Ctrl+C on the box copies the whole message).
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setFocusPolicy(Qt::NoFocus);
    message->setAccessibleName(text);

    // At most half the screen wide and, with the button, well within its height.
    const QRect screen =
        (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QFontMetrics metrics(message->font());
    const int naturalWidth = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, shown).width();
    const int textWidth = std::clamp(naturalWidth + 4, 60, std::max(200, screen.width() / 2));
    const int textHeight = message->heightForWidth(textWidth);
    const int maxTextHeight = std::max(40, screen.height() / 2);

    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::TabFocus); // a click on the message leaves the focus on OK
    scroller->setWidget(message);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setBackgroundRole(QPalette::Window);
    const int barWidth =
        textHeight > maxTextHeight ? scroller->verticalScrollBar()->sizeHint().width() : 0;
    scroller->setFixedSize(textWidth + barWidth, std::min(textHeight, maxTextHeight));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    // However short the message, the box is wide enough for its caption in the title bar.
    buttons->setMinimumWidth(CaptionRoom(caption, font()));
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    // The box's own "OK" in every language, as its copied text says; the toolkit's standard
    // button would follow its translations.
    okButton_->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0);
    layout->addWidget(scroller, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(buttons, 1, 0, 1, 2);
    // Width beyond the message's goes right of it; the text stays beside the icon.
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focusWidget = QApplication::focusWidget();

    ErrorBox box(caption, text, activeWindow);
    QApplication::beep();
    box.exec();

    if (activeWindow) {
        activeWindow->activateWindow();
    }
    if (focusWidget) {
        focusWidget->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace dialogs
