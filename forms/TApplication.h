#pragma once

#include "forms/ClassRegistry.h"
#include "forms/SystemColors.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLocale>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QGuiApplication;
class QTranslator;
class QWidget;

namespace platform {
class TaskbarNames;
}

// The application object and what it owns for the whole program: the error display, the
// locale relay, the toolkit's translations and the objects the toolkit's application holds.
namespace forms {

// The program's error display: an exception's message with the full-stop rule, in a modal
// message box captioned with the application's title at the time it is shown.
class ErrorDisplay {
public:
    explicit ErrorDisplay(std::function<QString()> caption) : caption_(std::move(caption)) {}

    void Show(const std::exception& e) const;

private:
    std::function<QString()> caption_;
};

// Tells the program when the desktop announces a change of locale or of system settings: it
// watches the toolkit's application object for them and passes each on as SettingsChanged.
class LocaleRelay : public QObject {
    Q_OBJECT

public:
    // Starts watching the toolkit's application object; it must exist.
    void Watch();

signals:
    void SettingsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the toolkit's own translations (its qtbase catalogue, from the toolkit's
// translations folder) for locale on the application, so that the toolkit's texts (the value
// boxes' context menu among them) speak the desktop's language. Nothing is loaded for the C
// locale or English, the toolkit's own language, and a missing catalogue leaves the texts in
// English. Returns the installed translator (owned by the application), or nullptr.
QTranslator* InstallToolkitTranslations(const QLocale& locale = QLocale::system());

// The one object of type T that the toolkit's application object owns as its child, made by
// `make` (which gives it that parent) when there is none yet. Objects that serve every window
// (a style, the colour follower) live so: the toolkit's application object holds them, and
// they go with it; no variable of the program holds them.
template <class T, class Make> T* ToolkitOwned(Make make) {
    for (QObject* child : QCoreApplication::instance()->children()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return make();
}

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
    // at all (see platform/DisplayConnection.h).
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
    // meanwhile, the program ends there (see platform/DisplayConnection.h).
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
