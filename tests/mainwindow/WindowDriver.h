#pragma once

// Drives the converter window in widget tests with the steps of a small script: keys sent to
// the focused control, mouse actions on named controls, texts and activation changes.
//
//   "Tab", "Shift+Tab", "Alt+C", "Ctrl+V", "Enter", ...   a key with its modifiers
//   "type:1.5"                                            the characters, typed one by one
//   "click:BitBtn1", "rclick:Edit2", "dblclick:X"         left / right / double click
//   "click:RadioButton1@84,8"                             left click at a point of a control
//   "press:X", "releaseOff:X"                             press on X; move off and release
//   "text:Edit2=50"                                       set a box's text (no input)
//   "clipboard:a b"                                       put text on the clipboard
//   "deactivate"                                          activate another window and come back

#include "mainwindow/UnitWd.h"

#include <QString>
#include <memory>

class WindowDriver {
public:
    WindowDriver();
    ~WindowDriver();

    mainwindow::TForm1& Form() { return *form_; }
    void Run(const QString& step);

    // What the window shows now.
    QString FocusName() const;
    QString SelectedText() const; // of the focused value box; empty elsewhere
    int CheckedButton() const;    // 1 or 2, 0 when none is checked

private:
    QWidget* Control(const QString& name) const;

    std::unique_ptr<mainwindow::TForm1> form_;
};
