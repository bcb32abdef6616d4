#pragma once
// Requests to the product backend: its address from the settings and the
// bearer token from getValidIdToken, taken just before sending (after the
// operation's own input checks).

#include "http_client.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace zeriko::backend_client {

QCoro::Task<http_client::Response> send(QByteArray method, QString path, QByteArray contentType,
                                        QByteArray body);

// The body as a JSON object, or absent when it is not one.
std::optional<nlohmann::json> objectOf(const http_client::Response& response);
// The text form of a member of an object, absent when missing or null.
std::optional<QString> memberText(const std::optional<nlohmann::json>& object, const char* name);

}  // namespace zeriko::backend_client
