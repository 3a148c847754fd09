#include "mainwindow/UnitWd.h"

#include "controls/TEdit.h"
#include "controls/TRadioButton.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/NarrowToDouble.h"
#include "conversion/NumberText.h"
#include "conversion/TemperatureFormulas.h"
#include "forms/TApplication.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TFlatHint.h"
#include "styling/TXPMenu.h"

namespace mainwindow {

TForm1* Form1 = nullptr;

const forms::FormHandler<TForm1> TForm1::Handlers[] = {
    {"BitBtn1Click", &TForm1::BitBtn1Click},
    {"Edit1KeyPress", &TForm1::Edit1KeyPress},
    {"RadioButton1Click", &TForm1::RadioButton1Click},
    {"RadioButton2Click", &TForm1::RadioButton2Click},
};

TForm1::TForm1() : decimalSeparator_(conversion::DecimalSeparatorOfUserLocale()) {
    DeclareHandlers(Handlers);
    // Number text uses the user's decimal symbol, read now and after each settings change.
    connect(&forms::Application->Locale(), &forms::LocaleRelay::SettingsChanged, this,
            [this] { decimalSeparator_ = conversion::DecimalSeparatorOfUserLocale(); });
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

// The convert command. Failures leave as EConvertError (not a number) or EOverflow (beyond
// the double range) for the error display, with the target box unchanged.
void TForm1::BitBtn1Click(QObject*) {
    const bool celsiusToFahrenheit = RadioButton1->isChecked();
    controls::TEdit* source = celsiusToFahrenheit ? Edit1 : Edit2;
    controls::TEdit* target = celsiusToFahrenheit ? Edit2 : Edit1;
    const std::string text = source->text().toStdString();
    if (text.empty()) {
        return;
    }
    const double value =
        conversion::NarrowToDouble(conversion::NumberFromText(text, decimalSeparator_));
    const double converted = celsiusToFahrenheit ? DegreesCToF(value) : DegreesFToC(value);
    target->setText(QString::fromStdString(conversion::NumberToText(
        conversion::ExtendedValue::FromDouble(converted), decimalSeparator_)));
}

void TForm1::Edit1KeyPress(QObject*, char& Key) {
    // The user's decimal symbol can be typed as well as ".", so that a fraction can be typed
    // where the symbol is "," (the conversion reads it from the same setting).
    const bool passes = Key == '\b' || Key == '-' || Key == '.' || Key == decimalSeparator_ ||
                        (Key >= '0' && Key <= '9');
    if (!passes) {
        Key = 0;
    }
}

void TForm1::RadioButton1Click(QObject*) {
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TForm1::RadioButton2Click(QObject*) {
    Edit2->setFocus(Qt::OtherFocusReason);
    Edit2->selectAll();
}

double TForm1::DegreesFToC(double fahrenheit) {
    return conversion::DegreesFToC(fahrenheit);
}

double TForm1::DegreesCToF(double celsius) {
    return conversion::DegreesCToF(celsius);
}

} // namespace mainwindow
