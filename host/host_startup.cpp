#include "host_startup.h"

namespace host {

Q_LOGGING_CATEGORY(lcHost, "nuqtara.host")

engine::EngineProject MakeEngineProject(std::vector<std::string> arguments) {
    auto project = engine::EngineProject::fromDataDirectory(QStringLiteral("data"));
    project.entryArguments = std::move(arguments);
    return project;
}

}  // namespace host
