#include "engine_project.h"

namespace engine {

EngineProject EngineProject::fromDataDirectory(const QString& dataDir) {
    EngineProject project;
    project.assetDirectory = dataDir + QStringLiteral("/assets");
    project.appLibraryFile = dataDir + QStringLiteral("/" NUQTARA_APP_LIBRARY_FILE);
    return project;
}

}  // namespace engine
