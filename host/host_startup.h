#pragma once
// What both hosts (Linux and Windows) start with: the engine project from
// "data" beside the executable and the window's place, size and title.

#include <engine_project.h>

#include <QLoggingCategory>
#include <QPoint>
#include <QSize>

#include <string>
#include <vector>

namespace host {

Q_DECLARE_LOGGING_CATEGORY(lcHost)

inline constexpr QPoint kWindowOrigin{10, 10};
inline constexpr QSize kWindowSize{1280, 720};

engine::EngineProject MakeEngineProject(std::vector<std::string> arguments);

}  // namespace host
