#pragma once

#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "controls/TLabel.h"
#include "controls/TRadioButton.h"
#include "forms/TForm.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TFlatHint.h"
#include "styling/TXPMenu.h"

namespace mainwindow {

// The converter window. Its controls and their settings come from the stored layout TFORM1,
// which also binds the handlers below by name, through the handler table Handlers. It keeps the
// user's decimal separator, read as it is made and again after each change of the desktop's
// locale, and uses it for what is typed and converted.
class TForm1 : public forms::TForm {
    Q_OBJECT
    Q_PROPERTY(controls::TEdit* Edit1 MEMBER Edit1)
    Q_PROPERTY(controls::TEdit* Edit2 MEMBER Edit2)
    Q_PROPERTY(styling::TXPMenu* XPMenu1 MEMBER XPMenu1)
    Q_PROPERTY(styling::TFlatHint* FlatHint1 MEMBER FlatHint1)
    Q_PROPERTY(controls::TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(controls::TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(styling::TFlatGroupBox* FlatGroupBox1 MEMBER FlatGroupBox1)
    Q_PROPERTY(controls::TRadioButton* RadioButton1 MEMBER RadioButton1)
    Q_PROPERTY(controls::TRadioButton* RadioButton2 MEMBER RadioButton2)
    Q_PROPERTY(controls::TBitBtn* BitBtn1 MEMBER BitBtn1)

public:
    TForm1();
    // Empties Form1 when it is this form.
    ~TForm1() override;

    // The decimal separator number text is typed and converted with.
    char DecimalSeparator() const { return decimalSeparator_; }

    controls::TEdit* Edit1 = nullptr;
    controls::TEdit* Edit2 = nullptr;
    styling::TXPMenu* XPMenu1 = nullptr;
    styling::TFlatHint* FlatHint1 = nullptr;
    controls::TLabel* Label1 = nullptr;
    controls::TLabel* Label2 = nullptr;
    styling::TFlatGroupBox* FlatGroupBox1 = nullptr;
    controls::TRadioButton* RadioButton1 = nullptr;
    controls::TRadioButton* RadioButton2 = nullptr;
    controls::TBitBtn* BitBtn1 = nullptr;

    void BitBtn1Click(QObject* Sender);
    void Edit1KeyPress(QObject* Sender, char& Key);
    void RadioButton1Click(QObject* Sender);
    void RadioButton2Click(QObject* Sender);

    // The temperature formulas of the conversion core, bound to no event.
    double DegreesFToC(double fahrenheit);
    double DegreesCToF(double celsius);

    // The handlers the stored layout can bind, by name.
    static const forms::FormHandler<TForm1> Handlers[];

private:
    char decimalSeparator_;
};

// The single instance, created and owned by the application object; empty before it is
// created and once it is gone.
extern TForm1* Form1;

} // namespace mainwindow
