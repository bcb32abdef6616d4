// Entry of the Linux host: starts the engine with the application library
// from "data" beside the executable and runs until the window is closed.

#include "display_check.h"
#include "host_startup.h"
#include "host_window.h"
#include "warm_up.h"

#include <QApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// A logout or kill ends the program as closing the window does, so what it
// changed on the X server (bound keycodes) is put back.
void quitOnTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Keep every argument for the application, also those Qt would consume.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());

    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("Nuqtara %s\n", NUQTARA_VERSION);
        return 0;
    }
    if (!host::PrepareDisplayPlatform(argc, argv)) return 1;
    const auto project = host::MakeEngineProject(std::move(arguments));
    host::WarmUp warmUp(host::AppLibraryBesideExecutable(project.appLibraryFile.toStdString()));

    // A click must land where the pointer was when it was made. Qt merges
    // queued pointer motions when the event loop lags, across button events,
    // which moved quick clicks onto other keys.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the host window decides
    quitOnTerminationSignals();

    const QString appDir = QCoreApplication::applicationDirPath();

    int exitCode = 1;
    {
        host::HostWindow window(project, appDir);
        if (window.Open(QStringLiteral("Nuqtara"), host::kWindowOrigin, host::kWindowSize)) {
            window.SetExitOnClose(true);
            QApplication::exec();
            exitCode = 0;
        }
    }
    return exitCode;
}
