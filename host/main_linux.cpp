// Entry of the Linux host: starts the engine with the application library
// from "data" beside the executable and runs until the window is closed.

#include "host_window.h"

#include <engine_project.h>

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Keep every argument for the application, also those Qt would consume.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the host window decides

    const QString appDir = QCoreApplication::applicationDirPath();
    auto project = engine::EngineProject::fromDataDirectory(QStringLiteral("data"));
    project.entryArguments = std::move(arguments);

    int exitCode = 1;
    {
        host::HostWindow window(project, appDir);
        if (window.Open(QStringLiteral("Nuqtara"), QPoint(10, 10), QSize(1280, 720))) {
            window.SetExitOnClose(true);
            QApplication::exec();
            exitCode = 0;
        }
    }
    return exitCode;
}
