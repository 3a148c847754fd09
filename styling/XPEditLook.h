#pragma once

#include "styling/XPControlState.h"

#include <QColor>
#include <QObject>
#include <functional>

class QLineEdit;

namespace styling {

// The flat look of one value box. At its first display the box loses its sunken edge, gets
// the flat frame and becomes 19 pixels high with its top kept; from then on every change of
// its hot or focused state repaints it.
class XPEditLook : public QObject {
    Q_OBJECT

public:
    XPEditLook(QLineEdit* edit, std::function<int()> displayDepth);

    static constexpr int kStyledHeight = 19;

    bool InnerLineHot() const;
    // The colour of the line just inside the frame, for the box's present state.
    QColor InnerLineColor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyAtFirstDisplay();

    QLineEdit* edit_;
    std::function<int()> displayDepth_;
    bool applied_ = false;
    XPControlState state_;
};

} // namespace styling
