#pragma once
// Requests to the product backend: its address from the settings and the
// bearer token from getValidIdToken, taken just before sending (after the
// operation's own input checks).

#include "http_client.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace zeriko::backend_client {

inline constexpr int kMaxTextLength = 5000;

// The text a text service sends: trimmed, not empty (emptyMessage), at most
// 5000 UTF-16 code units. Checked before any traffic.
QString checkedText(const QString& text, const QString& emptyMessage);

QCoro::Task<http_client::Response> send(QByteArray method, QString path, QByteArray contentType,
                                        QByteArray body,
                                        QList<QPair<QByteArray, QByteArray>> extraHeaders = {});

// The same, with `fill` completing the request (body, headers) once the
// token is there.
QCoro::Task<http_client::Response> sendAuthorized(QByteArray method, QString path,
                                                  std::function<void(http_client::Request&)> fill);

// The body decoded as JSON; a body that is not JSON at all fails with the
// decoder's own message, whatever the status.
nlohmann::json decoded(const http_client::Response& response);
// The body as a JSON object, or absent when it is not one.
std::optional<nlohmann::json> objectOf(const http_client::Response& response);
// The text form of a member of an object, absent when missing or null.
std::optional<QString> memberText(const std::optional<nlohmann::json>& object, const char* name);

}  // namespace zeriko::backend_client
