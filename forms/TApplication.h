#pragma once

#include "forms/ClassRegistry.h"
#include "forms/ErrorDisplay.h"
#include "forms/LocaleRelay.h"
#include "forms/SystemColors.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

class QGuiApplication;
class QWidget;

namespace platform {
class TaskbarNames;
}

namespace forms {

class TForm;

// A start that cannot go on: its line is on standard error, and the program ends with the
// status, the number of a platform::ExitStatus (see platform/ExitStatus.h). Thrown by the
// application object's steps; `main` returns the status, after the application object, and with it
// the toolkit, is gone.
struct StartFailure {
    int status;
};

// The application object: the toolkit's life and the forms (title, icon, main form, message
// loop). It owns the program's error display, locale relay, class registry and
// system colours. There is one, made by `main` (or a test's main) on its stack and reached through
// forms::Application while it lives; it owns the toolkit's application instance it started and
// tears it down when it goes.
class TApplication : public QObject {
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;

    // Prepares the toolkit: the application instance, the toolkit's translations, the icon
    // MAINICON, the accessibility roles and the locale relay. The look (style and palette) is
    // the styling's, applied next by the program (styling::ApplyClassicLook). Uses an existing
    // QApplication when there is one (as in tests); without a usable display it says so in a line
    // on stderr and throws StartFailure, or ends the process there when the toolkit could not start
    // at all (see DisplayConnection.h).
    void Initialize();

    QString Title() const { return title_; }
    void SetTitle(const QString& title);

    QIcon Icon() const { return icon_; }

    // Creates a form of class T from its stored layout; the first form created becomes the
    // main form. The reference is set before the layout is read, as the form's handlers
    // may use it. A layout that cannot be read is a StartFailure, its error on stderr; the
    // form is gone then and the reference empty.
    template <class T> void CreateForm(T*& reference) {
        auto* form = new T();
        reference = form;
        try {
            AdoptForm(form);
        } catch (const StartFailure&) {
            reference = nullptr;
            throw;
        }
    }

    // Shows the main form and runs the message loop until the application terminates (a
    // termination signal that came before keeps it from starting). When the display goes away
    // meanwhile, the program ends there (see DisplayConnection.h).
    void Run();

    // The error display, captioned with the title; errors that leave an event handler are
    // shown there (see EventHandlers.h).
    const ErrorDisplay& Errors() const { return errors_; }
    // Announces changes of the desktop's locale and system settings, once Initialize ran.
    LocaleRelay& Locale() { return locale_; }
    // The classes stored layouts can name (see ClassRegistry.h).
    ClassRegistry& Classes() { return classes_; }
    // The system colours in effect (see SystemColors.h), set when the desktop's are read.
    const SystemColorScheme& Colors() const { return colors_; }
    void SetColors(const SystemColorScheme& scheme) { colors_ = scheme; }

private:
    void AdoptForm(TForm* form);
    void ApplyTitleToMainForm();

    std::unique_ptr<QGuiApplication> ownApplication_;
    QString title_;
    QIcon icon_;
    TForm* mainForm_ = nullptr;
    std::unique_ptr<platform::TaskbarNames> taskbarNames_;
    ErrorDisplay errors_{[this] { return title_; }};
    LocaleRelay locale_;
    ClassRegistry classes_;
    SystemColorScheme colors_;
};

// The application object while it lives, else null.
extern TApplication* Application;

} // namespace forms
