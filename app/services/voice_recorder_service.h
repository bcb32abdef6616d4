#pragma once
// The recorder the screen holds: WAV, 16000 Hz, mono, 16-bit, from the
// system's default input, into a new file in the temporary directory.

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace zeriko {

// The desktop side: the host's audio recorder and the temporary directory.
class PlatformVoiceRecorder {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kChannels = 1;
    static constexpr int kBitRate = 128000;

    // False when the microphone may not be used; other failures throw
    // ("Unable to get temporary directory", or the recorder's own).
    QCoro::Task<bool> startRecording();
    // The finished file, or none when nothing was recording.
    QCoro::Task<std::optional<QString>> stopRecording();
    QCoro::Task<> dispose();

    // "<temp>/arabic_voice_<ms since 1970>.wav", with a forward slash.
    static QString recordingPath(const QString& tempDir, qint64 msSinceEpoch);
};

class VoiceRecorderService {
public:
    VoiceRecorderService();
    QCoro::Task<bool> startRecording();
    QCoro::Task<std::optional<QString>> stopRecording();
    QCoro::Task<> dispose();

private:
    std::unique_ptr<PlatformVoiceRecorder> platform_;
};

}  // namespace zeriko
