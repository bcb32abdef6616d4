#pragma once
// The host's media plug-ins, loaded from the built module as the host does.

#include <engine_project.h>

#include <QDir>
#include <QLibrary>

#include <memory>
#include <stdexcept>

namespace zeriko::testing {

template <typename Plugin>
std::unique_ptr<Plugin> fromMediaModule(const char* factory) {
    QLibrary module(QDir(QStringLiteral(NUQTARA_TEST_RUNTIME_DIR))
                        .filePath(QString::fromLatin1(engine::kMediaModuleFile)));
    using Factory = Plugin* (*)();
    auto create = reinterpret_cast<Factory>(module.resolve(factory));
    if (!create) throw std::runtime_error(module.errorString().toStdString());
    return std::unique_ptr<Plugin>(create());
}

}  // namespace zeriko::testing
