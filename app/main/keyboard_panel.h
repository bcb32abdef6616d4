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
    // Draws every key's resting look ahead of its first paint.
    void prerenderKeys();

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
    // Layout queries come in bursts (size hints, resize, place); compute once.
    const PanelLayout& layoutAt(int panelWidth) const;

    KeyHandler onKey_;
    LayoutKind kind_ = LayoutKind::Wide;
    ScreenFlags flags_;
    bool built_ = false;
    std::vector<KeyboardButton*> buttons_;
    std::vector<PlacedDivider> dividers_;
    struct CachedLayout {
        LayoutKind kind = LayoutKind::Wide;
        int width = -1;
        int flagsVersion = -1;
        PanelLayout layout;
    };
    mutable CachedLayout cache_;
    int flagsVersion_ = 0;
};

}  // namespace zeriko
