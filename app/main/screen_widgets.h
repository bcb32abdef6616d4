#pragma once
// The pieces of the keyboard screen besides the key panel.

#include "screen_model.h"
#include "text_model.h"

#include <QAbstractButton>
#include <QFrame>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

class QLabel;

class QHBoxLayout;
class QVariantAnimation;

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

// The text area: shows the screen's text model and reports direct edits.
class TextArea final : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);
    void setMetrics(int textSize, int hintSize, int minLines, int maxLines);
    // Applies one change made by a command, without redrawing the rest.
    void applyChange(const TextChange& change, const TextValue& value);
    TextValue value() const;
    int linesShown() const;
    static QString hint() { return QStringLiteral("اُكْتُبْ هُنَا..."); }

Q_SIGNALS:
    void editedByUser(const zeriko::TextValue& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateHeight();
    void onContentsChange(int position, int removed, int added);
    void applyBlockFormat();

    bool applying_ = false;
    bool userTouched_ = false;
    int textSize_ = 26, hintSize_ = 24, minLines_ = 1, maxLines_ = 2;
};

// The top bar: logo, title and the action controls.
// A round icon button on the top bar: white glyph, a light disc on hover and
// press. Painted directly; a style sheet per button made start-up slower.
class TopBarButton final : public QToolButton {
    Q_OBJECT
public:
    explicit TopBarButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The white rounded card that holds the text area.
class TextCard final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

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
