#pragma once
// One on-screen key. Never takes keyboard focus, never disabled.

#include "key_layout.h"

#include <QAbstractButton>

namespace zeriko {

class KeyboardButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit KeyboardButton(KeyboardButtonSpec spec, QWidget* parent = nullptr);

    const KeyboardButtonSpec& spec() const { return spec_; }
    // Only the look changes (state-dependent keys); the action stays.
    void setLook(const QString& label, const std::optional<QString>& caption, std::optional<QRgb> color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyAccessibility();
    KeyboardButtonSpec spec_;
};

}  // namespace zeriko
