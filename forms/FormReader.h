#pragma once

#include "forms/LayoutParser.h"

#include <QString>

namespace forms {

class TForm;

// Builds a form from its stored layout text:
//
//   object Form1: TForm1            the form itself; the class must be the form's class
//     Caption = 'Quindrel V1.0'     a property: integer, 'text' (a quote doubled inside),
//     Font.Height = -11             True/False, a system colour (clBtnFace), a set
//     Anchors = [akLeft, akTop]     [a, b], Image(':/path') or the name of a component
//     object Edit1: TEdit           a component, created through the class registry
//       OnKeyPress = Edit1KeyPress  an event, bound by name to a handler the form declares
//     end
//   end
//
// Lines may be indented freely; blank lines and lines starting with "//" are skipped.
// Every component gets its name as object name and is assigned to the form's property of
// that name, if the form has one. Common control properties (Left, Top, Width, Height,
// Hint, ShowHint, ParentShowHint, TabOrder, TabStop, Anchors, Font.*) are applied by the
// reader; any other property must be a property of the component's class or one that the
// class accepts and ignores (see ClassRegistry.h). An event is bound to the handler of
// that name in the form's handler table (TForm::DeclareHandlers), which must take the
// event's parameters. Once all is read, references are resolved, tab order set, the form
// scaled to the screen's resolution and each component's invokable Loaded() called in
// creation order.
// Throws LayoutError with the line it could not read.
void ReadForm(TForm* form, const QString& text, const QString& layoutName);

// Reads the stored layout named after the form's class ("TFORM1" for TForm1) from the
// program's resources and builds the form from it with ReadForm. Throws LayoutError.
void ReadStoredLayout(TForm* form);

// The same for a screen of the given resolution instead of the primary screen's.
void ReadForm(TForm* form, const QString& text, const QString& layoutName, int pixelsPerInch);
void ReadStoredLayout(TForm* form, int pixelsPerInch);

} // namespace forms
