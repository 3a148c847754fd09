#pragma once

// Catches each error box of the error display: records what it shows and presses its
// OK button, so that a test can run code that opens the error display without blocking.

#include "dialogs/ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>

struct CaughtMessageBox {
    bool shown = false;
    QString caption;
    QString text;
    QString copied;                       // what Ctrl+C on the box puts on the clipboard
    Qt::TextFormat format = Qt::AutoText; // of the label showing the text
    QString shownText;                    // as the label holds it
    bool hasIcon = false;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QRect geometry;
    QRect okButton; // in global coordinates
    QWidget* focusWhileShown = nullptr;
};

class MessageBoxCatcher {
public:
    MessageBoxCatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    const CaughtMessageBox& Caught() const { return caught_; }
    int Count() const { return count_; }

private:
    void Poll() {
        auto* box = qobject_cast<dialogs::ErrorBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            polls_ = 0;
            return;
        }
        // The box is read once it has become the active window, which a loaded machine may
        // take a while to get to; one that never does is read after a second.
        if (!box->isActiveWindow() && ++polls_ < 200) {
            return;
        }
        polls_ = 0;
        caught_ = {};
        caught_.shown = true;
        caught_.caption = box->windowTitle();
        caught_.text = box->Text();
        caught_.copied = box->CopiedText();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("ErrorBoxText"))) {
            caught_.format = label->textFormat();
            // Without the invisible marks for line breaking and isolated runs.
            caught_.shownText =
                label->text().remove(QChar(0x200B)).remove(QChar(0x2068)).remove(QChar(0x2069));
        }
        for (QLabel* label : box->findChildren<QLabel*>()) {
            caught_.hasIcon = caught_.hasIcon || !label->pixmap().isNull();
        }
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
            caught_.buttons.append(b->text());
        }
        caught_.modality = box->windowModality();
        caught_.geometry = box->frameGeometry();
        QAbstractButton* ok = box->OkButton();
        caught_.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        caught_.focusWhileShown = QApplication::focusWidget();
        ++count_;
        ok->click();
    }

    QTimer timer_;
    CaughtMessageBox caught_;
    int count_ = 0;
    int polls_ = 0;
};
