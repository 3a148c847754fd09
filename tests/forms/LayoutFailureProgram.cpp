// A program with the window program's steps whose form has no stored layout: the start fails
// there, and main says whether the toolkit was already gone when it returned.
#include "forms/TApplication.h"
#include "forms/TForm.h"

#include <QCoreApplication>
#include <cstdio>

class TNoLayoutForm : public forms::TForm {
    Q_OBJECT
};

TNoLayoutForm* NoLayoutForm = nullptr;

int main() {
    int status = 0;
    try {
        forms::TApplication application;
        application.Initialize();
        application.CreateForm(NoLayoutForm);
        application.Run();
    } catch (const forms::StartFailure& failure) {
        status = failure.status;
    }
    std::printf("%s\n", QCoreApplication::instance() == nullptr
                            ? "the toolkit is gone, the form reference empty"
                            : "the toolkit is still there");
    if (NoLayoutForm != nullptr) {
        std::printf("the form reference is left set\n");
    }
    return status;
}

#include "LayoutFailureProgram.moc"
