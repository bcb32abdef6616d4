#pragma once
// The status strip under the text; its background fades between states.

#include "screen_model.h"

#include <QFrame>

class QLabel;
class QVariantAnimation;

namespace zeriko {

// The status strip; its background fades between states.
class StatusLine final : public QFrame {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    void setLook(const StatusLook& look, int textSize);
    const StatusLook& look() const { return look_; }
    QColor currentBackground() const { return background_; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatusLook look_{};
    QColor background_;
    QColor target_;
    QLabel* icon_;
    QLabel* text_;
    QVariantAnimation* fade_;
};

}  // namespace zeriko
