#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace styling {

// The flat frame: a container that draws a one-pixel rectangle in ColorBorder whose top edge
// runs through the middle of its caption and is open under it. Its colour and font follow
// the parent. It is never a tab stop.
class TFlatGroupBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor ColorBorder READ ColorBorder WRITE SetColorBorder)

public:
    explicit TFlatGroupBox(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    QColor ColorBorder() const { return colorBorder_; }
    void SetColorBorder(const QColor& color);

    // Offered a mnemonic letter: when it is this frame's letter and the frame can take the
    // focus, the frame takes the focus itself and the letter goes no further (true).
    Q_INVOKABLE bool AcceptMnemonic(QChar letter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString caption_;
    QColor colorBorder_{160, 150, 131};
};

// Shows the flat frame to assistive technology as a group named by its caption as shown
// (the "&" of its mnemonic removed). Installing it more than once has no further effect.
void InstallFlatGroupBoxAccessible();

} // namespace styling
