/*
 * Fills a form from layout text: the text is parsed into a tree of objects, and the form is built
 * from that tree at a given pixel density. The overloads without a density use the screen's, and
 * stored layouts are looked up by the form's class.
 */
#include "FormReader.h"

#include "FormBuilder.h"
#include "LayoutParser.h"
#include "forms/StoredValues.h"
#include "forms/TForm.h"
#include "platform/Screen.h"

#include <optional>

namespace forms {

void ReadForm(TForm* form, const QString& text, const QString& layoutName) {
    ReadForm(form, text, layoutName, platform::ScreenPixelsPerInch());
}

void ReadForm(TForm* form, const QString& text, const QString& layoutName, int pixelsPerInch) {
    // Parsing finishes before building starts, so a text that does not parse leaves the form
    // untouched.
    BuildForm(form, ParseLayout(text, layoutName), layoutName, pixelsPerInch);
}

void ReadStoredLayout(TForm* form) {
    ReadStoredLayout(form, platform::ScreenPixelsPerInch());
}

void ReadStoredLayout(TForm* form, int pixelsPerInch) {
    // Namespaces are cut off and the rest put in capitals: forms::TMainForm looks for TMAINFORM.
    const QString name =
        QString::fromLatin1(form->metaObject()->className()).section("::", -1).toUpper();
    const std::optional<QByteArray> layout = ReadStoredFile(QStringLiteral(":/layouts/") + name);
    if (!layout) {
        throw LayoutError(name, 0, QStringLiteral("the stored layout is missing"));
    }
    ReadForm(form, QString::fromUtf8(*layout), name, pixelsPerInch);
}

} // namespace forms
