#pragma once
// The keyboard screen: renders ZerikoScreenState and routes the controls.

#include "screen_model.h"
#include "screen_presenter.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QSpacerItem;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace zeriko {

class NativeKeyClicks;

class ActionButton;
class KeyboardPanel;
class StatusLine;
class TextArea;
class TopBar;
class ZerikoScreenState;
struct KeyboardButtonSpec;

class ZerikoScreen final : public QWidget, public ScreenPresenter {
    Q_OBJECT
public:
    using NextFrame = std::function<void(std::function<void()>)>;
    // nextFrame runs a callback after the next drawn frame.
    ZerikoScreen(bool isSignedIn, const QString& assetDir, NextFrame nextFrame, QWidget* parent = nullptr);
    ~ZerikoScreen() override;

    ZerikoScreenState* state() const;
    LayoutKind layoutKind() const { return kind_; }

    // For tests and accessibility tools.
    TopBar* topBar() const { return topBar_; }
    TextArea* textArea() const { return textArea_; }
    KeyboardPanel* panel() const { return panel_; }
    StatusLine* statusLine() const { return status_; }
    QToolButton* deviceKeyboardButton() const { return deviceKeyboard_; }
    QList<ActionButton*> actionButtons() const;
    QLabel* noticeLabel() const { return notice_; }

    // ScreenPresenter
    bool isShown() const override { return isVisible(); }
    void showLoginDialog(LoginDialogModel& model) override;
    void showResetDialog(ResetDialogModel& model) override;
    void showQuestion(QuestionDialogModel& model) override;
    void showInfo(InfoDialogModel& model) override;
    void showChoice(ChoiceDialogModel& model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTopBar(const QString& assetDir);
    void buildTextCard();
    void buildActionButtons();
    void buildNotice();
    void connectState();
    void applyLayout();
    void applyFlags();
    void onKey(const KeyboardButtonSpec& key);
    void showNotice(const QString& text, QRgb background);
    void placeNotice();

    QPointer<ZerikoScreenState> state_;
#ifdef Q_OS_LINUX
    // Typing keys react to the X server's button events directly.
    std::unique_ptr<NativeKeyClicks> nativeClicks_;
#endif
    NextFrame nextFrame_;
    LayoutKind kind_ = LayoutKind::Wide;
    bool laidOut_ = false;

    TopBar* topBar_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* contentLayout_;
    QWidget* textCard_;  // a TextCard
    QSpacerItem* gapAfterText_;
    TextArea* textArea_;
    QToolButton* deviceKeyboard_;
    QWidget* actionRows_;
    ActionButton* micButton_;
    ActionButton* copyButton_;
    ActionButton* listenButton_;
    ActionButton* diacritizeButton_;
    StatusLine* status_;
    KeyboardPanel* panel_;
    QLabel* notice_;
    QTimer* noticeTimer_;
};

}  // namespace zeriko
