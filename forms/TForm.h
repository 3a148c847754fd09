#pragma once

#include "forms/EventHandlers.h"

#include <QList>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QStringList>

namespace forms {

// A form: a top-level window whose content is built from its stored layout. The window is a
// scroll area; the controls placed on the form live in its client widget, which scrolls
// when the window becomes smaller than the controls' extent.
class TForm : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QStringList BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)

public:
    explicit TForm(QWidget* parent = nullptr);

    // The parent of the controls placed directly on the form.
    QWidget* ClientArea() const { return client_; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QColor Color() const;
    void SetColor(const QColor& color);
    QStringList BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(const QStringList& icons);
    int ClientWidth() const { return clientSize_.width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return clientSize_.height(); }
    void SetClientHeight(int height);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int textHeight) { textHeight_ = textHeight; }

    // The form's font as stored (name and height); every control uses it.
    void SetStoredFont(const QString& name, int height);

    // The measured text height of the form's font: its line height (ascent plus descent),
    // the same for every character.
    int MeasuredTextHeight() const;

    // The handlers the form class declared, bound to this form; the stored layout binds its
    // events to them by name.
    const BoundHandlers& DeclaredHandlers() const { return handlers_; }

    // Called by the form reader once the layout is read: scales the form from the stored
    // resolution to the screen's, and takes the anchors and the scroll range from the
    // controls' places.
    void FinishLayout(int screenPixelsPerInch);

    // The area the controls need: the right and bottom edges of the controls not anchored
    // to the right or bottom. Smaller client areas scroll.
    QSize ScrollRange() const;

protected:
    // Called by a form class with handlers in its constructor, with its handler table.
    template <class Form, std::size_t N> void DeclareHandlers(const FormHandler<Form> (&table)[N]) {
        handlers_.clear();
        for (const FormHandler<Form>& handler : table) {
            handlers_.push_back({handler.Name(), handler.Bind(static_cast<Form*>(this))});
        }
    }

    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A form without the maximize border icon refuses to be maximized, also by window
    // managers that offer maximizing regardless of the window's hints, once it is on the
    // screen; a maximize asked for at launch, before its first activation, is honoured.
    void changeEvent(QEvent* event) override;

private:
    // A control anchored to the right or bottom edge, with its stored distance to it.
    struct Anchored {
        QWidget* control;
        int rightDistance;  // -1: not anchored to the right
        int bottomDistance; // -1: not anchored to the bottom
    };

    void ScaleControls(int multiplier, int divisor);
    void ApplyAnchors();

    QWidget* client_;
    QStringList borderIcons_;
    QString fontName_;
    int fontHeight_ = -11;
    QSize clientSize_{0, 0};
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    QList<Anchored> anchored_;
    bool launched_ = false; // the window has been active
    BoundHandlers handlers_;
};

} // namespace forms
