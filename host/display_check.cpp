#include "display_check.h"

#include "host_startup.h"

#include <QByteArray>

#include <cstring>

namespace host {
namespace {

bool PlatformChosenByUser(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    return false;
}

bool WaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
}

}  // namespace

bool PrepareDisplayPlatform(int argc, char** argv) {
    if (PlatformChosenByUser(argc, argv)) return true;
    const bool noX = qEnvironmentVariableIsEmpty("DISPLAY");
    if (WaylandSession()) {
        // Qt would pick Wayland: the window would take the focus and no key
        // would reach anything.
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (!noX)
            qCWarning(lcHost,
                      "Wayland session: running through XWayland; applications that run "
                      "natively on Wayland do not receive the keys");
    }
    if (noX) {
        // Qt would abort with a core dump.
        qCCritical(lcHost,
                   "no X display (DISPLAY is not set): start Nuqtara inside an X11 or "
                   "XWayland session");
        return false;
    }
    return true;
}

}  // namespace host
