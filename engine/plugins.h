#pragma once
// Platform services the host hands to the application. Abstract, callback
// based (no signals), so they cross the library boundary without moc.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // onFinished gets an empty text when playback ended normally, else the error.
    virtual void play(const QByteArray& mp3, std::function<void(const QString& error)> onFinished) = 0;
    virtual void stop() = 0;
};

class FileSelector {
public:
    virtual ~FileSelector() = default;
    // Modal save dialog; onChosen gets the chosen path, or an empty text when cancelled.
    virtual void getSaveLocation(const QString& suggestedName, const QString& filter,
                                 std::function<void(const QString& path)> onChosen) = 0;
};

class AudioRecorder {
public:
    virtual ~AudioRecorder() = default;
    virtual bool hasPermission() = 0;
    // Records 16-bit PCM WAV to path; false when no input could be opened.
    virtual bool start(const QString& path, int sampleRate, int channels) = 0;
    // Finishes the file and returns its path (empty when nothing was recording).
    virtual QString stop() = 0;
    virtual bool isRecording() const = 0;
};

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool launch(const QUrl& url) = 0;
};

// The four plug-in kinds, each registered under its own name. Factories run
// on first use so that start-up loads nothing a later feature needs.
class PluginRegistry {
public:
    virtual ~PluginRegistry() = default;
    virtual AudioPlayer* audioPlayer() = 0;
    virtual FileSelector* fileSelector() = 0;
    virtual AudioRecorder* audioRecorder() = 0;
    virtual UrlLauncher* urlLauncher() = 0;
};

inline constexpr const char* kAudioPlayerPlugin = "audio_player";
inline constexpr const char* kFileSelectorPlugin = "file_selector";
inline constexpr const char* kAudioRecorderPlugin = "audio_recorder";
inline constexpr const char* kUrlLauncherPlugin = "url_launcher";

}  // namespace engine
