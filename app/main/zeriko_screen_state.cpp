#include "zeriko_screen_state.h"

#include "dialog_models.h"
#include "screen_presenter.h"

#include "../services/dialect_preferences_service.h"
#include "../services/exceptions.h"
#include "../services/firebase_auth_service.h"
#include "../services/text_processing_service.h"
#include "../services/text_to_speech_service.h"
#include "../services/transcription_service.h"
#include "../services/voice_recorder_service.h"
#include "../services/waits.h"
#include "../services/window_focus_service.h"
#include "../services/windows_keyboard_service.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <cstdio>

namespace zeriko {

namespace keys = windows_keyboard_service;

ZerikoScreenState::ZerikoScreenState(bool isSignedIn, QObject* parent)
    : QObject(parent), voiceRecorder_(std::make_unique<VoiceRecorderService>()) {
    flags_.isSignedIn = isSignedIn;
}

// The microphone is released with the screen; a recording file stays.
ZerikoScreenState::~ZerikoScreenState() {
    voiceRecorder_->dispose();
}

void ZerikoScreenState::apply(const EditResult& edit) {
    text_ = edit.value;
    Q_EMIT textChanged(edit.change, text_);
}

void ZerikoScreenState::changeFlags(const std::function<void(ScreenFlags&)>& change) {
    change(flags_);
    Q_EMIT flagsChanged();
}

void ZerikoScreenState::insertText(const QString& text, bool sendToWindows) {
    if (sendToWindows) {
        if (text == QLatin1String(" "))
            keys::sendSpace();
        else
            keys::sendText(text);
    }
    apply(insertAtSelection(text_, text));
}

void ZerikoScreenState::backspace() {
    keys::sendBackspace();
    const EditResult edit = deleteBackward(text_);
    if (edit.changed) apply(edit);
}

void ZerikoScreenState::handleEnter() {
    keys::sendEnter();
    insertText(QStringLiteral("\n"), false);
}

void ZerikoScreenState::clearText() {
    keys::clearAll();
    apply(clearAll(text_));
}

QCoro::Task<> ZerikoScreenState::copyText() {
    const QString trimmed = text_.text.trimmed();
    if (trimmed.isEmpty()) {
        Q_EMIT notice(QStringLiteral("There is no text to copy / لا يوجد نص للنسخ"), 0);
        co_return;
    }
    QPointer<ZerikoScreenState> self(this);
    co_await keys::copyText(trimmed);
    if (!self) co_return;
    Q_EMIT notice(QStringLiteral("Text copied / تم نسخ النص"), 0);
}

void ZerikoScreenState::toggleDeviceKeyboard() {
    const bool on = !flags_.useDeviceKeyboard;
    changeFlags([on](ScreenFlags& f) { f.useDeviceKeyboard = on; });
    Q_EMIT textFocusRequested(on);
}

void ZerikoScreenState::replaceText(const QString& text) {
    EditResult edit;
    edit.value = TextValue::caretAt(text, int(text.size()));
    edit.changed = true;
    edit.change = {0, int(text_.text.size()), text};
    apply(edit);
}

std::optional<QString> ZerikoScreenState::textForService(LongOperation operation, const QString& askForText) {
    if (isBlocked(operation, flags_)) return std::nullopt;
    const QString text = text_.text.trimmed();
    if (text.isEmpty()) {
        Q_EMIT notice(askForText, 0);
        return std::nullopt;
    }
    if (!FirebaseAuthService::isSignedIn()) {
        Q_EMIT notice(QStringLiteral("يَجِبُ تَسْجِيلُ الدُّخُولِ أَوَّلًا"), 0);
        return std::nullopt;
    }
    return text;
}

QCoro::Task<> ZerikoScreenState::processText() {
    const std::optional<QString> text =
        textForService(LongOperation::ProcessText, QStringLiteral("اُكْتُبْ أَوِ الصِقْ نَصًّا أَوَّلًا"));
    if (!text) co_return;
    changeFlags([](ScreenFlags& f) { f.isProcessing = true; });
    QPointer<ZerikoScreenState> self(this);
    try {
        auto processing = TextProcessingService::process(*text, flags_.dialect);
        const TextProcessingResult result = co_await processing;
        if (self) {
            replaceText(result.text);
            Q_EMIT textFocusRequested(false);
            // The other application must have the keyboard before the paste.
            auto unfocusing = window_focus_service::setFocusable(false);
            co_await unfocusing;
            auto settling = waitAtLeast(std::chrono::milliseconds(150));
            co_await settling;
            auto pasting = windows_keyboard_service::pasteText(result.text);
            co_await pasting;
            if (self)
                Q_EMIT notice(result.wasTranslated ? QStringLiteral("تَمَّتِ التَّرْجَمَةُ إِلَى الْعَرَبِيَّةِ وَإِضَافَةُ التَّشْكِيلِ")
                                                   : QStringLiteral("تَمَّتْ إِضَافَةُ التَّشْكِيلِ إِلَى النَّصِّ"),
                              kSuccessNoticeColor);
        }
    } catch (const std::exception& e) {
        if (self) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
    if (self) changeFlags([](ScreenFlags& f) { f.isProcessing = false; });
}

QCoro::Task<> ZerikoScreenState::speakText() {
    const std::optional<QString> text =
        textForService(LongOperation::SpeakText, QStringLiteral("اُكْتُبْ نَصًّا لِقِرَاءَتِهِ أَوَّلًا"));
    if (!text) co_return;
    changeFlags([](ScreenFlags& f) { f.isSpeaking = true; });
    QPointer<ZerikoScreenState> self(this);
    try {
        auto speaking = TextToSpeechService::speak(*text);
        co_await speaking;
        if (self) {
            auto asking = askToDownloadAudio();
            co_await asking;
        }
    } catch (const std::exception& e) {
        if (self) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
    if (self) changeFlags([](ScreenFlags& f) { f.isSpeaking = false; });
}

QCoro::Task<> ZerikoScreenState::askToDownloadAudio() {
    QPointer<ZerikoScreenState> self(this);
    bool yes = false;
    if (screenShown()) {
        QuestionDialogModel question;
        question.title = QStringLiteral("Vill du ladda ner ljudfilen?");
        question.body = QStringLiteral("هَلْ تُرِيدُ تَنْزِيلَ الْمَلَفِّ الصَّوْتِيِّ؟");
        question.bodyRightToLeft = true;
        question.no = QStringLiteral("Nej / لا");
        question.yes = QStringLiteral("Ja / نعم");
        presenter_->showQuestion(question);
        auto answering = qCoro(&question, &QuestionDialogModel::answered);
        yes = co_await answering;
        question.close();
    }
    std::exception_ptr failure;
    if (yes && self) {
        try {
            auto downloading = TextToSpeechService::download();
            const bool written = co_await downloading;
            if (written && self) Q_EMIT notice(QStringLiteral("Ljudfilen har laddats ner"), 0);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // The audio is offered once, whatever the answer.
    auto discarding = TextToSpeechService::deleteAudio();
    co_await discarding;
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> ZerikoScreenState::toggleRecording() {
    if (isBlocked(LongOperation::ToggleRecording, flags_)) co_return;
    auto toggling = flags_.isRecording ? stopRecording() : startRecording();
    co_await toggling;
}

QCoro::Task<> ZerikoScreenState::startRecording() {
    changeFlags([](ScreenFlags& f) { f.isPreparingRecording = true; });
    QPointer<ZerikoScreenState> self(this);
    bool started = false;
    try {
        auto starting = voiceRecorder_->startRecording();
        started = co_await starting;
    } catch (const std::exception&) {
        // Like a refused microphone: the screen must not stay blocked.
    }
    if (!self) co_return;
    if (!started) {
        changeFlags([](ScreenFlags& f) { f.isPreparingRecording = false; });
        Q_EMIT notice(QStringLiteral("Recording could not be started"), 0);
        co_return;
    }
    // Already recording while the user is told to get ready.
    auto gettingReady = waitAtLeast(std::chrono::milliseconds(700));
    co_await gettingReady;
    if (!self) co_return;
    changeFlags([](ScreenFlags& f) {
        f.isPreparingRecording = false;
        f.isRecording = true;
    });
}

QCoro::Task<> ZerikoScreenState::stopRecording() {
    changeFlags([](ScreenFlags& f) { f.isStoppingRecording = true; });
    QPointer<ZerikoScreenState> self(this);
    // The tail keeps the last word.
    auto windingDown = waitAtLeast(std::chrono::milliseconds(700));
    co_await windingDown;
    if (!self) co_return;
    std::optional<QString> path;
    try {
        auto stopping = voiceRecorder_->stopRecording();
        path = co_await stopping;
    } catch (const std::exception&) {
        // Like a recording that left no file.
    }
    if (!self) co_return;
    changeFlags([](ScreenFlags& f) {
        f.isRecording = false;
        f.isStoppingRecording = false;
        f.isTranscribing = true;
    });
    if (path) {
        auto transcribing = transcribeAndInsert(*path);
        co_await transcribing;
    }
    if (self) changeFlags([](ScreenFlags& f) { f.isTranscribing = false; });
}

QCoro::Task<> ZerikoScreenState::transcribeAndInsert(QString path) {
    QPointer<ZerikoScreenState> self(this);
    try {
        auto transcribing = TranscriptionService::transcribeArabic(path, flags_.dialect);
        const QString transcript = co_await transcribing;
        if (!self) co_return;
        const QString insertion = transcriptInsertion(text_, transcript);
        auto pasting = windows_keyboard_service::pasteText(insertion);
        co_await pasting;
        if (!self) co_return;
        insertText(insertion, false);
        Q_EMIT notice(QStringLiteral("تم تحويل الصوت إلى نص مشكول"), 0);
    } catch (const std::exception& e) {
        // C++ exceptions carry no stack trace: the line names the failure.
        std::fprintf(stderr, "Transcription failed: %s\n", qPrintable(textForm(e)));
        if (self) Q_EMIT notice(textForm(e), 0);
    }
}

QCoro::Task<> ZerikoScreenState::setDialect(QString code) {
    changeFlags([&code](ScreenFlags& f) { f.dialect = code; });
    QPointer<ZerikoScreenState> self(this);
    try {
        auto saving = DialectPreferencesService::save(code);
        co_await saving;
    } catch (const std::exception&) {
        // The choice stays in effect for this run; nothing to tell the user.
    }
    if (self) Q_EMIT notice(QStringLiteral("Voice dialect: ") + dialectLabel(code), 0);
}

QCoro::Task<> ZerikoScreenState::loadDialectPreference() {
    QPointer<ZerikoScreenState> self(this);
    auto loading = DialectPreferencesService::load();
    const QString code = co_await loading;
    if (self) changeFlags([&code](ScreenFlags& f) { f.dialect = code; });
}

bool ZerikoScreenState::screenShown() const {
    return presenter_ && presenter_->isShown();
}

QCoro::Task<> ZerikoScreenState::showLoginDialog() {
    // A second click within the wait would open a second dialog, and the
    // first to close would make the window non-focusable under the other.
    if (loginRunning_) co_return;
    loginRunning_ = true;
    QPointer<ZerikoScreenState> self(this);
    bool signedIn = false;
    try {
        auto focusing = window_focus_service::setFocusable(true);
        co_await focusing;
        auto settling = waitAtLeast(std::chrono::milliseconds(150));
        co_await settling;
        if (self && screenShown()) {
            LoginDialogModel dialog;
            presenter_->showLoginDialog(dialog);
            auto running = runLoginDialog(dialog);
            signedIn = co_await running;
        }
    } catch (const std::exception&) {
        // Showing the dialog failed; the window still goes back to non-focusable.
    }
    if (signedIn && self && screenShown()) {
        changeFlags([](ScreenFlags& f) { f.isSignedIn = true; });
        Q_EMIT notice(QStringLiteral("You are now logged in"), 0);
    }
    try {
        auto unfocusing = window_focus_service::setFocusable(false);
        co_await unfocusing;
    } catch (const std::exception& e) {
        if (self) Q_EMIT notice(userMessage(e), kErrorNoticeColor);
    }
    if (self) loginRunning_ = false;
}

QCoro::Task<bool> ZerikoScreenState::runLoginDialog(LoginDialogModel& dialog) {
    using Request = LoginDialogModel::Request;
    QPointer<ZerikoScreenState> self(this);
    for (;;) {
        auto asking = qCoro(&dialog, &LoginDialogModel::requested);
        const Request request = co_await asking;
        if (!self) co_return false;
        if (request == Request::Cancel) {
            dialog.close();
            co_return false;
        }
        if (dialog.busy()) continue;
        if (request == Request::ResetPassword) {
            auto resetting = runResetDialog(dialog.email.trimmed());
            co_await resetting;
            if (!self) co_return false;
            continue;
        }
        dialog.setBusy(true);
        dialog.setError(QString());
        // Cancel while the request runs drops it: a server that never
        // answers must not hold the keyboard.
        auto cancel = std::make_shared<http_client::Cancellation>();
        QObject::connect(&dialog, &LoginDialogModel::requested, cancel.get(), [c = cancel.get()](Request r) {
            if (r == Request::Cancel) c->cancel();
        });
        QString failure;
        try {
            auto signingIn = request == Request::CreateAccount
                                 ? FirebaseAuthService::signUp(dialog.email, dialog.password, cancel)
                                 : FirebaseAuthService::signIn(dialog.email, dialog.password, cancel);
            co_await signingIn;
        } catch (const std::exception& e) {
            failure = userMessage(e);
        }
        if (!self) co_return false;
        if (cancel->isCancelled() || failure.isNull()) {
            dialog.close();
            co_return !cancel->isCancelled();
        }
        dialog.setBusy(false);
        dialog.setError(failure);
    }
}

QCoro::Task<> ZerikoScreenState::runResetDialog(QString email) {
    using Request = ResetDialogModel::Request;
    QPointer<ZerikoScreenState> self(this);
    if (!screenShown()) co_return;
    ResetDialogModel dialog;
    dialog.email = email;
    presenter_->showResetDialog(dialog);
    for (;;) {
        auto asking = qCoro(&dialog, &ResetDialogModel::requested);
        const Request request = co_await asking;
        if (!self) co_return;
        if (request == Request::Close) break;
        if (dialog.busy() || dialog.sent()) continue;
        dialog.setState(true, false, QString());
        // Closing while the request runs drops its answer.
        auto cancel = std::make_shared<http_client::Cancellation>();
        QObject::connect(&dialog, &ResetDialogModel::requested, cancel.get(), [c = cancel.get()](Request r) {
            if (r == Request::Close) c->cancel();
        });
        QString failure;
        try {
            auto sending = FirebaseAuthService::sendPasswordResetEmail(dialog.email, cancel);
            co_await sending;
        } catch (const std::exception& e) {
            failure = userMessage(e);
        }
        if (!self || cancel->isCancelled()) break;
        dialog.setState(false, failure.isNull(), failure);
    }
    dialog.close();
}

void ZerikoScreenState::signOut() {
    FirebaseAuthService::signOut();
    changeFlags([](ScreenFlags& f) { f.isSignedIn = false; });
}

void ZerikoScreenState::setTextFromView(const TextValue& value) {
    text_ = value;
}

}  // namespace zeriko
