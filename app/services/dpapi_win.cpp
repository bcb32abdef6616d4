#include "dpapi_win.h"

#include <windows.h>
#include <wincrypt.h>

#include <vector>

namespace zeriko::dpapi {
namespace {

std::optional<std::string> base64(const BYTE* data, DWORD size, DWORD flags) {
    DWORD length = 0;
    if (!CryptBinaryToStringA(data, size, flags, nullptr, &length)) return std::nullopt;
    std::string out(length, '\0');
    if (!CryptBinaryToStringA(data, size, flags, out.data(), &length)) return std::nullopt;
    out.resize(length);
    return out;
}

std::optional<std::vector<BYTE>> fromBase64(const std::string& text) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr,
                              &size, nullptr, nullptr))
        return std::nullopt;
    std::vector<BYTE> out(size);
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, out.data(),
                              &size, nullptr, nullptr))
        return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace

std::optional<std::string> protect(const std::string& secret) {
    DATA_BLOB in{static_cast<DWORD>(secret.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"Nuqtara sign-in", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
        return std::nullopt;
    auto text = base64(out.pbData, out.cbData, CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF);
    LocalFree(out.pbData);
    if (!text) return std::nullopt;
    return std::string(kPrefix) + *text;
}

std::optional<std::string> unprotect(const std::string& stored) {
    const std::string prefix(kPrefix);
    if (stored.compare(0, prefix.size(), prefix) != 0) return stored;
    auto bytes = fromBase64(stored.substr(prefix.size()));
    if (!bytes) return std::nullopt;
    DATA_BLOB in{static_cast<DWORD>(bytes->size()), bytes->data()};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    std::string secret(reinterpret_cast<const char*>(out.pbData), out.cbData);
    LocalFree(out.pbData);
    return secret;
}

}  // namespace zeriko::dpapi
