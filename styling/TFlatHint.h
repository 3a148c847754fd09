#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

namespace styling {

// The hint component. Once loaded it sets the application's hint delays and shows every hint
// of the application in its flat hint window.
class TFlatHint : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont Font MEMBER font_)
    Q_PROPERTY(QColor ColorBackground MEMBER colorBackground_)
    Q_PROPERTY(QColor ColorBorder MEMBER colorBorder_)
    Q_PROPERTY(QColor ColorArrowBackground MEMBER colorArrowBackground_)
    Q_PROPERTY(QColor ColorArrow MEMBER colorArrow_)
    Q_PROPERTY(int MaxHintWidth MEMBER maxHintWidth_)

public:
    explicit TFlatHint(QObject* parent = nullptr);

    Q_INVOKABLE void Loaded();

private:
    QFont font_;
    QColor colorBackground_{255, 255, 255};
    QColor colorBorder_{0, 0, 0};
    QColor colorArrowBackground_{255, 210, 83};
    QColor colorArrow_{0, 0, 0};
    int maxHintWidth_ = 200;
};

} // namespace styling
