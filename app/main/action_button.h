#pragma once
// A filled action button with an icon and a label (compact layout).

#include "screen_model.h"

#include <QAbstractButton>

namespace zeriko {

// A filled action button with an icon and a label (compact layout).
class ActionButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ActionButton(QWidget* parent = nullptr);
    void setLook(const ButtonLook& look);
    const ButtonLook& look() const { return look_; }
    QSize sizeHint() const override { return {160, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonLook look_{};
};

}  // namespace zeriko
