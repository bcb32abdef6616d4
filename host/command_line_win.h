#pragma once
// The Windows entry's argument handling: UTF-16 to UTF-8 and the program's
// arguments without its own name. Free of Qt.

#include <string>
#include <vector>

namespace host {

// UTF-8 of a NUL-terminated UTF-16 text; at most 32767 code units are read.
// Invalid UTF-16 (a lone surrogate) gives the empty text.
std::string WideToUtf8(const wchar_t* utf16);

// The process's command line, split as Windows does, without the program's
// name, each argument in UTF-8.
std::vector<std::string> CollectCommandLineArguments();

}  // namespace host
