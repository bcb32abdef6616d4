#include "audio_multipart.h"

#include "exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace zeriko::audio_multipart {

std::shared_ptr<QHttpMultiPart> recordingForm(const QString& dialect, const QString& path) {
    auto form = std::make_shared<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QByteArrayLiteral("form-data; name=\"dialect\""));
    field.setBody(dialect.toUtf8());
    form->append(field);

    auto* file = new QFile(path, form.get());  // the form owns it and reads it while sending
    if (!file->open(QIODevice::ReadOnly)) throw FileSystemError(file->errorString(), path);
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('"'), QLatin1Char('_'));
    QHttpPart audio;
    audio.setHeader(QNetworkRequest::ContentDispositionHeader,
                    QByteArray("form-data; name=\"audio\"; filename=\"") + name.toUtf8() + '"');
    audio.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    audio.setBodyDevice(file);
    form->append(audio);
    return form;
}

}  // namespace zeriko::audio_multipart
