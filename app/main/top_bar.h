#pragma once
// The top bar: logo, title and the action controls with their menus.

#include "screen_model.h"

#include <QFrame>
#include <QToolButton>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace zeriko {

// A round icon button on the top bar: white glyph, a light disc on hover and
// press. Painted directly; a style sheet per button made start-up slower.
class TopBarButton final : public QToolButton {
    Q_OBJECT
public:
    explicit TopBarButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TopBar final : public QFrame {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> about, logIn, logOut;
        std::function<void(const QString&)> dialect, plans;
    };
    TopBar(const QString& logoPath, Actions actions, QWidget* parent = nullptr);
    void update(LayoutKind kind, const ScreenFlags& flags);
    QList<QToolButton*> controls() const;

private:
    void rebuildControls(bool signedIn);
    void showDialectMenu(QToolButton* anchor);
    void showPlansMenu(QToolButton* anchor);

    Actions actions_;
    QPixmap logo_;
    QLabel* logoLabel_;
    QLabel* title_;
    QWidget* controlsBox_;
    QHBoxLayout* controlsLayout_;
    QHBoxLayout* layout_;
    QWidget* leadingStretch_;
    int signedIn_ = -1;
    LayoutKind kind_ = LayoutKind::Wide;
    int logoSize_ = 0;
    QString dialect_;
};

}  // namespace zeriko
