#pragma once
// What the engine is started from. Paths are relative to the executable's directory.

#include <QString>

#include <string>
#include <vector>

namespace engine {

struct EngineProject {
    QString assetDirectory;
    QString appLibraryFile;
    std::string entryFunctionName;  // empty: the library's default entry
    std::vector<std::string> entryArguments;

    static EngineProject fromDataDirectory(const QString& dataDir);
};

// Beside the executable: the module with the media plug-ins, loaded on first use.
inline constexpr const char* kMediaModuleFile = NUQTARA_MEDIA_MODULE_FILE;

}  // namespace engine
