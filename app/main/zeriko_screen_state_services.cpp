// The online service flows of the screen: diacritization, read-aloud with
// the save question, and voice typing.

#include "zeriko_screen_state.h"

#include "dialog_models.h"
#include "screen_presenter.h"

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

}  // namespace zeriko
