/*
 * Carries the convert command's reads and writes straight to the form's live controls, keeping no
 * copy and turning QString into UTF-8 std::string and back.
 */
#include "Form1ConversionWindow.h"

#include "UnitWd.h"
#include "controls/TEdit.h"
#include "controls/TRadioButton.h"

namespace mainwindow {

namespace {
controls::TEdit* Box(TForm1& form, ValueBox box) {
    // Every value other than Edit1 selects Edit2.
    return box == ValueBox::Edit1 ? form.Edit1 : form.Edit2;
}
} // namespace

bool Form1ConversionWindow::IsRadioButton1Checked() const {
    return form_.RadioButton1->isChecked();
}

std::string Form1ConversionWindow::Text(ValueBox box) const {
    return Box(form_, box)->text().toStdString();
}

void Form1ConversionWindow::SetText(ValueBox box, const std::string& text) {
    Box(form_, box)->setText(QString::fromStdString(text));
}

} // namespace mainwindow
