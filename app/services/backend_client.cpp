#include "backend_client.h"

#include "app_settings.h"
#include "exceptions.h"
#include "firebase_auth_service.h"

namespace zeriko::backend_client {

QString checkedText(const QString& text, const QString& emptyMessage) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) throw ReadableError(emptyMessage);
    if (trimmed.size() > kMaxTextLength)
        throw ReadableError(QStringLiteral("Texten får innehålla högst 5000 tecken"));
    return trimmed;
}

QCoro::Task<http_client::Response> sendAuthorized(QByteArray method, QString path,
                                                  std::function<void(http_client::Request&)> fill) {
    auto authorizing = FirebaseAuthService::getValidIdToken();
    const QString token = co_await authorizing;
    http_client::Request request;
    request.method = std::move(method);
    request.url = app_settings::endpoint(app_settings::backendBaseUrl(), path);
    request.headers = {{"Authorization", "Bearer " + token.toUtf8()}};
    fill(request);
    auto sending = http_client::send(std::move(request));
    http_client::Response response = co_await sending;
    co_return response;
}

QCoro::Task<http_client::Response> send(QByteArray method, QString path, QByteArray contentType,
                                        QByteArray body, QList<QPair<QByteArray, QByteArray>> extraHeaders) {
    auto sending = sendAuthorized(std::move(method), std::move(path), [&](http_client::Request& request) {
        if (!contentType.isEmpty()) request.headers.append({"Content-Type", contentType});
        request.headers.append(extraHeaders);
        request.body = body;
    });
    http_client::Response response = co_await sending;
    co_return response;
}

nlohmann::json decoded(const http_client::Response& response) {
    try {
        return nlohmann::json::parse(response.text().toStdString());
    } catch (const nlohmann::json::exception& e) {
        throw JsonDecodeError(QString::fromUtf8(e.what()));
    }
}

std::optional<nlohmann::json> objectOf(const http_client::Response& response) {
    const nlohmann::json value = nlohmann::json::parse(response.text().toStdString(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

std::optional<QString> memberText(const std::optional<nlohmann::json>& object, const char* name) {
    if (!object) return std::nullopt;
    return zeriko::memberText(*object, name);
}

}  // namespace zeriko::backend_client
