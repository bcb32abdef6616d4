#pragma once
// The state of the keyboard screen and the operations its controls start.

#include "screen_model.h"
#include "text_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRgb>

#include <functional>
#include <memory>
#include <optional>

namespace zeriko {

class InfoDialogModel;
class LoginDialogModel;
class VoiceRecorderService;
class ScreenPresenter;

class ZerikoScreenState final : public QObject {
    Q_OBJECT
public:
    explicit ZerikoScreenState(bool isSignedIn, QObject* parent = nullptr);
    ~ZerikoScreenState() override;

    const ScreenFlags& flags() const { return flags_; }
    const TextValue& textValue() const { return text_; }

    // Editing commands: the keystroke goes out first, then the local edit.
    void insertText(const QString& text, bool sendToWindows = true);
    void backspace();
    void handleEnter();
    void clearText();
    QCoro::Task<> copyText();
    void toggleDeviceKeyboard();

    // The whole text diacritized by the backend, into the text area and
    // pasted into the application the user was working in.
    QCoro::Task<> processText();
    // The text read aloud by the backend's voice, then the offer to save it.
    QCoro::Task<> speakText();
    // After playback: the save question, the file, and the audio discarded.
    QCoro::Task<> askToDownloadAudio();
    // Idle → Preparing → Recording on one press; Stopping → Transcribing →
    // Idle on the next, the transcript typed into the other application and
    // the text area.
    QCoro::Task<> toggleRecording();
    // The dialect menu's choice: in effect at once, then remembered.
    QCoro::Task<> setDialect(QString code);
    // The remembered dialect, once it has been read.
    QCoro::Task<> loadDialectPreference();
    // Focusable window, 150 ms, the login dialog over the screen, and the
    // window non-focusable again on every path. One at a time.
    QCoro::Task<> showLoginDialog();
    void signOut();
    // Shows the dialogs: the screen, which outlives this state.
    void setPresenter(ScreenPresenter* presenter) { presenter_ = presenter; }
    // The plan and quotas from the backend in a dialog; the window is
    // focusable only while the dialog is open.
    QCoro::Task<> showAccountStatusDialog();
    // The Plans menu's purchases: the currency chooser (the window focusable
    // while it is open), then the plan's or pack's checkout page.
    QCoro::Task<> chooseCurrencyAndPurchase(QString code);
    // The backend's pages opened in the browser, the outcome as a notice.
    QCoro::Task<> openCheckout(QString plan, QString currency);
    QCoro::Task<> openTopUp(QString pack, QString currency);
    QCoro::Task<> openSubscriptionPortal();
    // Help, plans and support; its Support and Rate actions close it and
    // open a prepared e-mail in the system's mail program.
    QCoro::Task<> showAboutDialog();
    QCoro::Task<> openSupportEmail(InfoDialogModel& dialog);
    QCoro::Task<> openRatingEmail(InfoDialogModel& dialog);

    // The text area reports direct typing, pastes and selection changes.
    void setTextFromView(const TextValue& value);

    // Every field change goes through here and is followed by a rebuild.
    void changeFlags(const std::function<void(ScreenFlags&)>& change);

Q_SIGNALS:
    // A command changed the text: the view applies just this change.
    void textChanged(const zeriko::TextChange& change, const zeriko::TextValue& value);
    void flagsChanged();
    void notice(const QString& text, QRgb background);  // background 0: default colours
    void textFocusRequested(bool focus);

private:
    void apply(const EditResult& edit);
    // Replaces the whole text, caret at its end.
    void replaceText(const QString& text);
    bool screenShown() const;
    // Around a dialog that takes typing or a choice: the window focusable,
    // 150 ms for the window manager; afterwards non-focusable again, a
    // failure of that shown as a red notice while the screen is there (the
    // window goes back also when it is gone, so this takes no `this`).
    QCoro::Task<> takeFocusForDialog();
    static QCoro::Task<> giveFocusBack(QPointer<ZerikoScreenState> self);
    // The guards the text services share: busy flags refuse silently, an
    // empty text and a missing session say so. The trimmed text, or none.
    std::optional<QString> textForService(LongOperation operation, const QString& askForText);
    // The login dialog until it closes: true once signed in.
    QCoro::Task<bool> runLoginDialog(LoginDialogModel& dialog);
    QCoro::Task<> runResetDialog(QString email);
    // A billing page's outcome: the success text, or the failure in red.
    QCoro::Task<> reportBillingPage(QCoro::Task<> opening, QString success);
    QCoro::Task<> openPreparedEmail(InfoDialogModel& dialog, QString subject, QString body);
    QCoro::Task<> startRecording();
    QCoro::Task<> stopRecording();
    QCoro::Task<> transcribeAndInsert(QString path);

    ScreenFlags flags_;
    TextValue text_;
    ScreenPresenter* presenter_ = nullptr;
    std::unique_ptr<VoiceRecorderService> voiceRecorder_;
    bool loginRunning_ = false;
};

}  // namespace zeriko
