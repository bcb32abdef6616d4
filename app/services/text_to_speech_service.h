#pragma once
// Read-aloud: the backend synthesizes the text as MP3, which the one audio
// player of the process plays from memory. The last audio is kept until the
// save question has been answered.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zeriko {

class TextToSpeechService {
public:
    TextToSpeechService() = delete;

    // Completes when the audio has been played to its end; a playback error
    // (also after playback has begun) fails it.
    static QCoro::Task<> speak(QString text);
    // Writes the last audio where the user chooses; false when cancelled.
    static QCoro::Task<bool> download();
    // Stops the player and forgets the last audio.
    static QCoro::Task<> deleteAudio();
    static const std::optional<QByteArray>& lastAudioBytes();
};

}  // namespace zeriko
