#include "command_line_win.h"

#include <windows.h>
#include <shellapi.h>

namespace host {

std::string WideToUtf8(const wchar_t* utf16) {
    if (!utf16) return {};
    int length = 0;
    while (length < 32767 && utf16[length] != L'\0') ++length;
    if (length == 0) return {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::vector<std::string> CollectCommandLineArguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    return arguments;
}

}  // namespace host
