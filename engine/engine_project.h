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

}  // namespace engine
