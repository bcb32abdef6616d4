#pragma once
// The panel of on-screen keys. Keys are made when the layout kind changes;
// a resize only moves them and a busy-flag change only restyles three keys.

#include "key_layout.h"

#include <QFrame>

#include <functional>
#include <vector>

namespace zeriko {

class KeyboardButton;

class KeyboardPanel final : public QFrame {
    Q_OBJECT
public:
    using KeyHandler = std::function<void(const KeyboardButtonSpec&)>;
    KeyboardPanel(KeyHandler onKey, QWidget* parent = nullptr);

    void setLayoutKind(LayoutKind kind, const ScreenFlags& flags);
    void updateFlags(const ScreenFlags& flags);
    LayoutKind layoutKind() const { return kind_; }
    const std::vector<KeyboardButton*>& keys() const { return buttons_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void place();

    KeyHandler onKey_;
    LayoutKind kind_ = LayoutKind::Wide;
    ScreenFlags flags_;
    bool built_ = false;
    std::vector<KeyboardButton*> buttons_;
    std::vector<PlacedDivider> dividers_;
};

}  // namespace zeriko
