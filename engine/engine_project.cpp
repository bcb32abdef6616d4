#include "engine_project.h"

namespace engine {

EngineProject EngineProject::fromDataDirectory(const QString& dataDir) {
    EngineProject project;
    project.assetDirectory = dataDir + QStringLiteral("/assets");
#ifdef Q_OS_WIN
    project.appLibraryFile = dataDir + QStringLiteral("/app.dll");
#else
    project.appLibraryFile = dataDir + QStringLiteral("/app.so");
#endif
    return project;
}

}  // namespace engine
