#include "transcription_service.h"

#include "audio_multipart.h"
#include "backend_client.h"
#include "exceptions.h"

namespace zeriko {

QCoro::Task<QString> TranscriptionService::transcribeArabic(QString path, QString dialect) {
    auto sending = backend_client::sendAuthorized(
        "POST", QStringLiteral("/v1/transcribe"), [&](http_client::Request& request) {
            // The client writes the Content-Type with its boundary.
            request.multipart = audio_multipart::recordingForm(dialect, path);
        });
    const http_client::Response response = co_await sending;
    const std::optional<nlohmann::json> object = backend_client::objectOf(response);
    // Whatever the status: an answer that is no JSON object is not understood.
    if (!object) throw ReadableError(QStringLiteral("Servern returnerade ett ogiltigt svar"));
    if (!response.ok())
        throw ReadableError(backend_client::memberText(object, "error")
                                .value_or(QStringLiteral("Transkriberingen misslyckades")));
    const auto transcript = object->find("transcript");
    if (transcript != object->end() && !transcript->is_null() && !transcript->is_string())
        throw TypeError(QStringLiteral("type '%1' is not a subtype of type 'String?'")
                            .arg(QString::fromLatin1(transcript->type_name())));
    const QString text = transcript == object->end() || transcript->is_null()
                             ? QString()
                             : QString::fromStdString(transcript->get<std::string>()).trimmed();
    if (text.isEmpty()) throw ReadableError(QStringLiteral("Servern returnerade ingen transkribering"));
    co_return text;
}

}  // namespace zeriko
