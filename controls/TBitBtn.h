#pragma once

#include "forms/EventHandlers.h"

#include <QImage>
#include <QPushButton>

namespace controls {

// A push button with a picture: the picture left of the caption, kSpacing pixels between them,
// centred together. The bottom-left pixel's colour of the stored picture is transparent.
class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QImage Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(forms::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // The 16 x 16 picture with its transparent colour turned into alpha 0.
    QImage Glyph() const { return glyph_; }
    void SetGlyph(const QImage& picture);
    // The caption with its "&".
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    forms::TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(const forms::TNotifyEvent& handler) { onClick_ = handler; }

    // Space between the picture and the caption.
    static constexpr int kSpacing = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage glyph_;
    QString caption_;
    forms::TNotifyEvent onClick_;
};

} // namespace controls
