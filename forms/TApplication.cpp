#include "TApplication.h"

#include "ClassicLook.h"
#include "ErrorBox.h"
#include "ErrorMessage.h"
#include "StandardClasses.h"
#include "TForm.h"
#include "TerminationSignals.h"
#include "X11WindowNames.h"

#include <QApplication>
#include <QEvent>

namespace forms {

namespace {
TApplication theApplication;

// The program reads no command-line arguments; the toolkit gets the program name only.
int applicationArgc = 1;
char applicationName[] = "quindrel";
char* applicationArgv[] = {applicationName, nullptr};
} // namespace

TApplication* const Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        ownApplication_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    }
    QApplication::setQuitOnLastWindowClosed(true);
    ApplyClassicLook();
    icon_ = QIcon(QStringLiteral(":/MAINICON"));
    QApplication::setWindowIcon(icon_);
    RegisterStandardClasses();
    qApp->installEventFilter(this);
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    ApplyTitleToMainForm();
}

void TApplication::AdoptForm(TForm* form) {
    form->ReadStoredLayout();
    if (!mainForm_) {
        mainForm_ = form;
    }
}

void TApplication::ApplyTitleToMainForm() {
    if (mainForm_ && mainForm_->testAttribute(Qt::WA_WState_Created)) {
        SetTaskbarNames(mainForm_, title_);
    }
}

void TApplication::Run() {
    if (mainForm_) {
        QuitOnTerminationSignals();
        mainForm_->show();
        ApplyTitleToMainForm();
        QApplication::exec();
    }
    delete mainForm_;
    mainForm_ = nullptr;
    ownApplication_.reset();
}

void TApplication::ShowException(const std::exception& e) {
    const QString text = QString::fromStdString(ErrorMessageText(e.what()));
    ShowErrorBox(title_, text);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::LocaleChange) {
        emit SettingsChanged();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
