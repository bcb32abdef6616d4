// Entry of the Windows host: console for diagnostics, COM, the engine project
// from "data" beside the executable, the window, the message loop.

#include "command_line_win.h"
#include "host_startup.h"
#include "host_window_win.h"

#include <QApplication>

#include <windows.h>

#include <io.h>
#include <cstdio>
#include <iostream>

namespace {

void OpenDebugConsole() {
    if (!AllocConsole()) return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) OpenDebugConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const auto project = host::MakeEngineProject(host::CollectCommandLineArguments());

    // Qt's widgets need their application object; the loop below is ours.
    static char name[] = "zeriko";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = 1;
    {
        host::HostWindow window(project, QCoreApplication::applicationDirPath());
        if (window.Open(L"Nuqtara", {host::kWindowOrigin.x(), host::kWindowOrigin.y()},
                        {host::kWindowSize.width(), host::kWindowSize.height()})) {
            window.SetExitOnClose(true);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            CoUninitialize();
            exitCode = 0;
        }
    }
    return exitCode;
}
