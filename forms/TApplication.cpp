#include "TApplication.h"

#include "AccessibleRoles.h"
#include "ClassicLook.h"
#include "TForm.h"
#include "ToolkitTranslations.h"
#include "dialogs/ErrorBox.h"
#include "forms/handlers/HandlerCall.h"
#include "forms/layout/FormReader.h"
#include "forms/stored/StoredPicture.h"
#include "platform/DisplayConnection.h"
#include "platform/TerminationSignals.h"
#include "platform/X11WindowNames.h"

#include "messages/ErrorMessage.h"
#include "messages/ExactMessage.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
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

TApplication::TApplication() {
    Application = this;
    SetHandlerErrorSink([this](const std::exception& e) { ShowException(e); });
}

TApplication::~TApplication() {
    SetHandlerErrorSink(nullptr);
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
            throw StartFailure{platform::kExitCannotStart};
        }
    }
    // Answered while the window is built.
    platform::RequestTaskbarNameAtoms();
    QApplication::setQuitOnLastWindowClosed(true);
    ApplyClassicLook();
    // The window's layout is stored, left to right, whatever the desktop's language: set before
    // the toolkit's translations, whose right-to-left languages would turn it otherwise.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    InstallToolkitTranslations();
    // Read without the image format plugins: loading them would cost the start more than
    // the icon itself.
    icon_ = QIcon(QPixmap::fromImage(ReadStoredIcon(QStringLiteral(":/MAINICON"))));
    QApplication::setWindowIcon(icon_);
    InstallAccessibleRoles();
    qApp->installEventFilter(this);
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
        throw StartFailure{platform::kExitCannotStart};
    }
    if (!mainForm_) {
        mainForm_ = form;
    }
}

void TApplication::ApplyTitleToMainForm() {
    if (mainForm_ && mainForm_->testAttribute(Qt::WA_WState_Created)) {
        platform::SetTaskbarNames(mainForm_->winId(), title_);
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

void TApplication::ShowException(const std::exception& e) {
    // The whole message: one quoting the user's text holds every byte of it, NUL bytes too.
    const QString text =
        QString::fromStdString(messages::ErrorMessageText(messages::ExceptionMessage(e)));
    dialogs::ShowErrorBox(title_, text);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::LocaleChange) {
        emit SettingsChanged();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
