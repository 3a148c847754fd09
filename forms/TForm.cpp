#include "forms/TForm.h"

#include "forms/Keyboard.h"
#include "forms/StoredProperties.h"
#include "forms/StoredValues.h"
#include "forms/SystemColors.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace forms {

namespace {
// Scroll bars move the client area by this many pixels a line step.
constexpr int kScrollLineStep = 8;

// number × multiplier ÷ divisor, computed without overflow and rounded to the nearest
// integer, halves away from zero: how stored sizes and positions are scaled.
int MulDiv(int number, int multiplier, int divisor) {
    const long long product = static_cast<long long>(number) * multiplier;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}
} // namespace

TForm::TForm(QWidget* parent) : QScrollArea(parent), client_(new QWidget) {
    setWindowFlag(Qt::Window);
    setFrameShape(QFrame::NoFrame);
    setWidget(client_);
    // The form and its scrolling parts never take the focus; its controls do.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    client_->setFocusPolicy(Qt::NoFocus);
    new DialogKeys(this, client_);
    setWidgetResizable(true);
    horizontalScrollBar()->setSingleStep(kScrollLineStep);
    verticalScrollBar()->setSingleStep(kScrollLineStep);
    viewport()->setBackgroundRole(QPalette::Window);
    client_->setBackgroundRole(QPalette::Window);
    SetColor(SystemColors().btnFace);
    SetBorderIcons({QStringLiteral("biSystemMenu"), QStringLiteral("biMinimize"),
                    QStringLiteral("biMaximize")});
}

QColor TForm::Color() const {
    return palette().color(QPalette::Window);
}

void TForm::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TForm::SetBorderIcons(const QStringList& icons) {
    borderIcons_ = icons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.contains(QStringLiteral("biSystemMenu"))) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons.contains(QStringLiteral("biMinimize"))) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (icons.contains(QStringLiteral("biMaximize"))) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    setWindowFlags(flags);
}

void TForm::SetClientWidth(int width) {
    clientSize_.setWidth(width);
    resize(width, height());
}

void TForm::SetClientHeight(int height) {
    clientSize_.setHeight(height);
    resize(width(), height);
}

void TForm::SetStoredFont(const QString& name, int height) {
    fontName_ = name;
    fontHeight_ = height;
    // The application's font too: the controls never lay out text in another font first,
    // and message boxes share the window's font.
    QApplication::setFont(StoredFont(name, height));
    setFont(StoredFont(name, height));
}

int TForm::MeasuredTextHeight() const {
    return QFontMetrics(font()).height();
}

void TForm::FinishLayout(int screenPixelsPerInch) {
    if (screenPixelsPerInch != pixelsPerInch_) {
        SetStoredFont(fontName_, MulDiv(fontHeight_, screenPixelsPerInch, pixelsPerInch_));
        const int newTextHeight = MeasuredTextHeight();
        if (newTextHeight != textHeight_) {
            ScaleControls(newTextHeight, textHeight_);
        }
    }
    anchored_.clear();
    for (QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QStringList anchors = StoredAnchors(control);
        const QRect r = control->geometry();
        const int right = anchors.contains(QStringLiteral("akRight"))
                              ? clientSize_.width() - (r.x() + r.width())
                              : -1;
        const int bottom = anchors.contains(QStringLiteral("akBottom"))
                               ? clientSize_.height() - (r.y() + r.height())
                               : -1;
        if (right >= 0 || bottom >= 0) {
            anchored_.append({control, right, bottom});
        }
    }
    client_->setMinimumSize(ScrollRange());
}

QSize TForm::ScrollRange() const {
    int right = 0;
    int bottom = 0;
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QStringList anchors = StoredAnchors(control);
        const QRect bounds = control->geometry();
        if (!anchors.contains(QStringLiteral("akRight"))) {
            right = std::max(right, bounds.x() + bounds.width());
        }
        if (!anchors.contains(QStringLiteral("akBottom"))) {
            bottom = std::max(bottom, bounds.y() + bounds.height());
        }
    }
    return {right, bottom};
}

void TForm::ScaleControls(int multiplier, int divisor) {
    // Every control's edges are scaled, those of controls inside containers too; the
    // anchoring reference size, the stored client size, scales with them.
    for (QWidget* control : client_->findChildren<QWidget*>()) {
        if (!IsStoredControl(control)) {
            continue;
        }
        const QRect r = control->geometry();
        const int left = MulDiv(r.x(), multiplier, divisor);
        const int top = MulDiv(r.y(), multiplier, divisor);
        const int right = MulDiv(r.x() + r.width(), multiplier, divisor);
        const int bottom = MulDiv(r.y() + r.height(), multiplier, divisor);
        control->setGeometry(left, top, right - left, bottom - top);
    }
    clientSize_ = QSize(MulDiv(clientSize_.width(), multiplier, divisor),
                        MulDiv(clientSize_.height(), multiplier, divisor));
}

void TForm::ApplyAnchors() {
    // Controls anchored left and right (top and bottom) keep both distances and so change
    // their width (height) with the client area; this window anchors no control to the right
    // or bottom alone.
    const QSize area = viewport()->size();
    for (const Anchored& a : anchored_) {
        QRect r = a.control->geometry();
        if (a.rightDistance >= 0) {
            r.setWidth(std::max(0, area.width() - a.rightDistance - r.x()));
        }
        if (a.bottomDistance >= 0) {
            r.setHeight(std::max(0, area.height() - a.bottomDistance - r.y()));
        }
        a.control->setGeometry(r);
    }
}

void TForm::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    ApplyAnchors();
}

bool TForm::viewportEvent(QEvent* event) {
    // Until the form is shown its viewport has no size of its own yet; the controls keep
    // their stored places.
    if (event->type() == QEvent::Resize && isVisible()) {
        ApplyAnchors();
    }
    return QScrollArea::viewportEvent(event);
}

void TForm::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    // A maximize asked for at launch (by the program, or by the window manager's rule for it,
    // before the window is mapped) is honoured; every later one is undone. The launch is
    // over at the first activation: a window manager reports the state it maps a window in
    // before it gives it the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        launched_ = true;
    }
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized) &&
        !(windowFlags() & Qt::WindowMaximizeButtonHint) && launched_) {
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    }
}

} // namespace forms
