#include "warm_up.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace host {

WarmUp::WarmUp(std::string appLibraryPath)
    : thread_([path = std::move(appLibraryPath)] {
          // fontconfig first: it takes no loader lock, which QApplication
          // needs for its platform plug-in meanwhile. It comes with Qt's GUI
          // library; looked up rather than linked.
          using FcInitFunction = int (*)();
          if (auto fcInit = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"))) fcInit();
          // The same flags as the engine's load, so that load shares this handle.
          // Never closed: the library stays loaded for the life of the process.
          dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      }) {}

WarmUp::~WarmUp() {
    if (thread_.joinable()) thread_.join();
}

std::string AppLibraryBesideExecutable(const std::string& relativePath) {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return relativePath;
    std::string dir(exe, size_t(n));
    dir.erase(dir.rfind('/') + 1);
    return dir + relativePath;
}

}  // namespace host
