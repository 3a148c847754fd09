#include "forms/TApplication.h"

#include "dialogs/ErrorBox.h"
#include "forms/AccessibleRoles.h"
#include "forms/FormReader.h"
#include "forms/StoredValues.h"
#include "forms/TForm.h"
#include "messages/ErrorMessage.h"
#include "messages/ExactMessage.h"
#include "platform/DisplayConnection.h"
#include "platform/TerminationSignals.h"
#include "platform/X11WindowNames.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace forms {

namespace {
// The program reads no command-line arguments; the toolkit gets the program name only.
int applicationArgc = 1;
char applicationName[] = "quindrel";
char* applicationArgv[] = {applicationName, nullptr};
} // namespace

TApplication* Application = nullptr;

TApplication::TApplication() : taskbarNames_(std::make_unique<platform::TaskbarNames>()) {
    Application = this;
}

TApplication::~TApplication() {
    // Whatever ended the start or the loop, what follows is the program's own end.
    platform::EndLoopOnDisplay();
    // The forms go before the toolkit that shows them.
    delete mainForm_;
    mainForm_ = nullptr;
    ownApplication_.reset();
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        // Forms scale themselves from their stored resolution to the screen's (font, then
        // controls by the measured text height); the toolkit's own uniform scaling would
        // scale them a second time and the window with them.
        if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) {
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        }
        ownApplication_ = platform::OpenDisplay(
            [] { return std::make_unique<QApplication>(applicationArgc, applicationArgv); });
        if (!ownApplication_) {
            throw StartFailure{platform::ExitCode(platform::ExitStatus::kCannotStart)};
        }
    }
    // Answered while the window is built.
    taskbarNames_->RequestAtoms();
    QApplication::setQuitOnLastWindowClosed(true);
    // The window's layout is stored, left to right, whatever the desktop's language: set before
    // the toolkit's translations, whose right-to-left languages would turn it otherwise.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    InstallToolkitTranslations();
    // Read without the image format plugins: loading them would cost the start more than
    // the icon itself.
    icon_ = QIcon(QPixmap::fromImage(ReadStoredIcon(QStringLiteral(":/MAINICON"))));
    QApplication::setWindowIcon(icon_);
    InstallAccessibleRoles();
    locale_.Watch();
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    ApplyTitleToMainForm();
}

void TApplication::AdoptForm(TForm* form) {
    try {
        ReadStoredLayout(form);
    } catch (const LayoutError& e) {
        // The layout is part of the program: one that cannot be read stops it at start.
        std::fprintf(stderr, "%s\n", e.what());
        delete form;
        throw StartFailure{platform::ExitCode(platform::ExitStatus::kCannotStart)};
    }
    if (!mainForm_) {
        mainForm_ = form;
    }
}

void TApplication::ApplyTitleToMainForm() {
    if (mainForm_ && mainForm_->testAttribute(Qt::WA_WState_Created)) {
        taskbarNames_->Set(mainForm_->winId(), title_);
    }
}

void TApplication::Run() {
    if (mainForm_ && !platform::TerminationRequested()) {
        // The window exists before it is shown, so that the window manager reads its
        // names once, when it maps the window, and is not told of new ones while it does.
        mainForm_->winId();
        ApplyTitleToMainForm();
        mainForm_->show();
        platform::BeginLoopOnDisplay();
        // Until here a termination signal ends the process at once; from here the loop ends.
        platform::QuitOnTerminationSignals();
        QApplication::exec();
        platform::EndOnTerminationSignals();
        platform::EndLoopOnDisplay();
    }
    delete mainForm_;
    mainForm_ = nullptr;
    ownApplication_.reset();
}

void ErrorDisplay::Show(const std::exception& e) const {
    // The whole message: one quoting the user's text holds every byte of it, NUL bytes too.
    const QString text =
        QString::fromStdString(messages::ErrorMessageText(messages::ExceptionMessage(e)));
    dialogs::ShowErrorBox(caption_(), text);
}

void LocaleRelay::Watch() {
    qApp->installEventFilter(this);
}

bool LocaleRelay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::LocaleChange) {
        emit SettingsChanged();
    }
    return QObject::eventFilter(watched, event);
}

QTranslator* InstallToolkitTranslations(const QLocale& locale) {
    if (locale.language() == QLocale::C || locale.language() == QLocale::English ||
        QCoreApplication::instance() == nullptr) {
        return nullptr;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace forms
