// The desktop recorder: the host's audio recorder plug-in and the system's
// temporary directory.

#include "exceptions.h"
#include "platform_plugins.h"
#include "voice_recorder_service.h"

#include <QDateTime>
#include <QDir>

namespace zeriko {
namespace {

engine::AudioRecorder& recorder() {
    engine::AudioRecorder* found = platform_plugins::audioRecorder();
    if (!found) throw ReadableError(QStringLiteral("Recording could not be started"));
    return *found;
}

QString temporaryDirectory() {
    const QString path = QDir::tempPath();
    if (path.isEmpty() || !QDir(path).exists())
        throw ReadableError(QStringLiteral("Unable to get temporary directory"));
    return path;
}

}  // namespace

QString PlatformVoiceRecorder::recordingPath(const QString& tempDir, qint64 msSinceEpoch) {
    return QDir::fromNativeSeparators(tempDir) + QStringLiteral("/arabic_voice_") +
           QString::number(msSinceEpoch) + QStringLiteral(".wav");
}

QCoro::Task<bool> PlatformVoiceRecorder::startRecording() {
    if (!recorder().hasPermission()) co_return false;
    const QString path = recordingPath(temporaryDirectory(), QDateTime::currentMSecsSinceEpoch());
    // Automatic gain, echo cancellation and noise suppression are not applied
    // by the recorder: it takes the input as the device delivers it.
    if (!recorder().start(path, kSampleRate, kChannels))
        throw ReadableError(QStringLiteral("Recording could not be started"));
    co_return true;
}

QCoro::Task<std::optional<QString>> PlatformVoiceRecorder::stopRecording() {
    engine::AudioRecorder* found = platform_plugins::audioRecorder();
    const QString path = found ? found->stop() : QString();
    if (path.isEmpty()) co_return std::nullopt;
    co_return path;
}

QCoro::Task<> PlatformVoiceRecorder::dispose() {
    if (engine::AudioRecorder* found = platform_plugins::audioRecorder(); found && found->isRecording())
        found->stop();
    co_return;
}

}  // namespace zeriko
