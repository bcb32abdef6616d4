#pragma once
// The upload form of a recording: the field "dialect", then the file part
// "audio" read from disk as it is sent.

#include <QHttpMultiPart>
#include <QString>

#include <memory>

namespace zeriko::audio_multipart {

// Fails with FileSystemError when the file cannot be opened.
std::shared_ptr<QHttpMultiPart> recordingForm(const QString& dialect, const QString& path);

}  // namespace zeriko::audio_multipart
