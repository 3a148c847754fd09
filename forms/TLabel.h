#pragma once

#include <QPointer>
#include <QWidget>

namespace forms {

// A static caption. Its "&" marks the mnemonic letter, drawn underlined; the mnemonic moves
// the focus to the label's focus target (handled by the form's keyboard handling, not by a
// Qt buddy shortcut). A label never takes the focus itself.
class TLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QWidget* FocusControl READ FocusControl WRITE SetFocusControl)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QWidget* FocusControl() const { return focusControl_; }
    // The focus target is named after the label for assistive technology, unless it has a
    // name of its own.
    void SetFocusControl(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QPointer<QWidget> focusControl_;
};

} // namespace forms
