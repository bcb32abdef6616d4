#include "text_processing_service.h"

#include "backend_client.h"
#include "exceptions.h"

namespace zeriko {

QCoro::Task<TextProcessingResult> TextProcessingService::process(QString text, QString dialect) {
    const QString trimmed =
        backend_client::checkedText(text, QStringLiteral("Skriv eller klistra in en text först"));

    nlohmann::ordered_json body;
    body["text"] = trimmed.toStdString();
    body["dialect"] = dialect.toStdString();
    auto sending =
        backend_client::send("POST", QStringLiteral("/v1/process-text"), "application/json; charset=utf-8",
                             QByteArray::fromStdString(body.dump()));
    const http_client::Response response = co_await sending;
    // A body that is no JSON object is not an error by itself.
    const std::optional<nlohmann::json> object = backend_client::objectOf(response);
    if (!response.ok())
        throw ReadableError(backend_client::memberText(object, "error")
                                .value_or(QStringLiteral("Texten kunde inte bearbetas")));
    const QString result = backend_client::memberText(object, "text").value_or(QString()).trimmed();
    if (result.isEmpty()) throw ReadableError(QStringLiteral("Servern returnerade ingen bearbetad text"));
    const auto translated = object->find("wasTranslated");
    co_return TextProcessingResult{
        result, translated != object->end() && translated->is_boolean() && translated->get<bool>()};
}

}  // namespace zeriko
