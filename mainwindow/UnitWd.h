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
// which also binds the handlers below by name, through the handler table Handlers.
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
};

// The single instance, created by the application object.
extern TForm1* Form1;

} // namespace mainwindow
