#pragma once
// Per-user data protection on Windows (DPAPI, user scope) for the stored
// identity tokens. The stored form is a prefix and base64 of the protected
// bytes; an entry without the prefix is plain text. Free of Qt.

#include <optional>
#include <string>

namespace zeriko::dpapi {

inline constexpr const char* kPrefix = "dpapi:";

// The stored form of a secret, or nothing when Windows refuses to protect it.
std::optional<std::string> protect(const std::string& secret);
// The secret of a stored entry: plain entries as they are; nothing when a
// protected entry cannot be read back (another user or machine).
std::optional<std::string> unprotect(const std::string& stored);

}  // namespace zeriko::dpapi
