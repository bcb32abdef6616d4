#pragma once
// Saves synthesized audio where the user chooses, as an MP3 file.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace zeriko::audio_download {

inline constexpr const char* kSuggestedName = "nuqtara_audio.mp3";

// The chosen path with ".mp3" appended unless it already ends so (any case).
QString withMp3Extension(const QString& path);

// The save dialog, then the bytes written and flushed to the disk (an
// existing file is replaced). False when the user cancelled; the file
// system's failure as FileSystemError.
QCoro::Task<bool> downloadAudio(QByteArray bytes);

}  // namespace zeriko::audio_download
