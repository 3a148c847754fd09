#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <exception>
#include <memory>

class QGuiApplication;
class QWidget;

namespace forms {

class TForm;

// A start that cannot go on: its line is on standard error, and the program ends with the
// status (see platform/ExitStatus.h). Thrown by the application object's steps; `main` returns
// the status, after the application object, and with it the toolkit, is gone.
struct StartFailure {
    int status;
};

// The application object: title, icon, main form, message loop, error display and the hint
// settings. There is one, made by `main` (or a test's main) on its stack and reached through
// forms::Application while it lives; it owns the toolkit's application instance it started and
// tears it down when it goes.
class TApplication : public QObject {
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;

    // Prepares the toolkit: the application instance, the classic style and palette, the
    // icon MAINICON and the standard control classes. Uses an existing QApplication when
    // there is one (as in tests); without a usable display it says so in a line on stderr and
    // throws StartFailure, or ends the process there when the toolkit could not start at all
    // (see DisplayConnection.h).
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

    // The error display: the exception's message with the full-stop rule, in a modal
    // message box captioned with the title.
    void ShowException(const std::exception& e);

    // Hint delays in milliseconds, as the hint component sets them.
    int HintPause() const { return hintPause_; }
    int HintShortPause() const { return hintShortPause_; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintPause(int ms) { hintPause_ = ms; }
    void SetHintShortPause(int ms) { hintShortPause_ = ms; }
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }

signals:
    // The desktop announced a change of locale or of system settings.
    void SettingsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AdoptForm(TForm* form);
    void ApplyTitleToMainForm();

    std::unique_ptr<QGuiApplication> ownApplication_;
    QString title_;
    QIcon icon_;
    TForm* mainForm_ = nullptr;
    // No hint is timed until the hint component sets its delays.
    int hintPause_ = 0;
    int hintShortPause_ = 0;
    int hintHidePause_ = 0;
};

// The application object while it lives, else null.
extern TApplication* Application;

} // namespace forms
