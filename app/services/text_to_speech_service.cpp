#include "text_to_speech_service.h"

#include "audio_download.h"
#include "backend_client.h"
#include "callback_future.h"
#include "exceptions.h"
#include "logging.h"
#include "platform_plugins.h"

#include <QCoro/QCoroFuture>

namespace zeriko {
namespace {

std::optional<QByteArray> lastBytes;

engine::AudioPlayer& player() {
    engine::AudioPlayer* found = platform_plugins::audioPlayer();
    if (!found) throw ReadableError(QStringLiteral("Ljudet kan inte spelas upp här"));
    return *found;
}

// Plays the bytes; the future ends with the player's error text, empty when
// playback reached its end.
QFuture<QString> play(const QByteArray& bytes) {
    // Subscribed before playback starts, so a quick end is never missed.
    return futureOfCallback<QString>([&bytes](auto done) { player().play(bytes, std::move(done)); });
}

}  // namespace

QCoro::Task<> TextToSpeechService::speak(QString text) {
    const QString trimmed =
        backend_client::checkedText(text, QStringLiteral("Skriv en text som ska läsas upp"));

    nlohmann::ordered_json body;
    body["text"] = trimmed.toStdString();
    auto sending =
        backend_client::send("POST", QStringLiteral("/v1/text-to-speech"), "application/json; charset=utf-8",
                             QByteArray::fromStdString(body.dump()), {{"Accept", "audio/mpeg"}});
    const http_client::Response response = co_await sending;
    if (!response.ok())
        throw ReadableError(backend_client::memberText(backend_client::objectOf(response), "error")
                                .value_or(QStringLiteral("Rösten kunde inte skapas")));
    player().stop();
    // The body is the audio whatever its declared type.
    lastBytes = response.body;
    auto playing = play(response.body);
    const QString error = co_await playing;
    if (!error.isEmpty()) {
        qCDebug(lcMedia) << "playback failed:" << error;
        throw ReadableError(QStringLiteral("Ljudet kunde inte spelas upp: ") + error);
    }
}

QCoro::Task<bool> TextToSpeechService::download() {
    if (!lastBytes || lastBytes->isEmpty())
        throw ReadableError(QStringLiteral("Det finns ingen ljudfil att ladda ner"));
    auto saving = audio_download::downloadAudio(*lastBytes);
    const bool written = co_await saving;
    co_return written;
}

QCoro::Task<> TextToSpeechService::deleteAudio() {
    if (engine::AudioPlayer* p = platform_plugins::audioPlayer()) p->stop();
    lastBytes.reset();
    co_return;
}

const std::optional<QByteArray>& TextToSpeechService::lastAudioBytes() {
    return lastBytes;
}

}  // namespace zeriko
