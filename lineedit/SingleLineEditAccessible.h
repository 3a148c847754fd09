#pragma once

#include <QAccessibleWidget>

namespace lineedit {

class SingleLineEdit;

// Lets assistive technology reach every SingleLineEdit through SingleLineEditAccessible.
// Each control calls it as it is made; it installs the factory once.
void InstallSingleLineEditAccessible();

// What assistive technology sees of a SingleLineEdit: editable text, read and written
// through the text and editable-text interfaces (a screen reader reads the box with them, and
// AT-SPI's setTextContents replaces its text).
class SingleLineEditAccessible : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit SingleLineEditAccessible(SingleLineEdit* edit);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint& point) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    SingleLineEdit* Edit() const;
};

} // namespace lineedit
