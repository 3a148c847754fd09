#pragma once

#include <QLabel>
#include <QPointer>

namespace controls {

// A static caption. Its "&" marks the mnemonic letter, drawn underlined; the mnemonic moves
// the focus to the label's focus target (handled by the form's keyboard handling, not by a
// Qt shortcut: the QLabel text holds no "&", so Qt makes none). The focus target is the
// label's buddy, which names it for assistive technology. A label never takes the focus.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QWidget* FocusControl READ FocusControl WRITE SetFocusControl)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QWidget* FocusControl() const { return focusControl_; }
    void SetFocusControl(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QPointer<QWidget> focusControl_;
};

} // namespace controls
