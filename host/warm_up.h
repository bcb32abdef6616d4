#pragma once
// Work the first frame waits for that needs no Qt, done on another core
// while QApplication starts: the application library is loaded with the
// libraries it brings (the engine's own load then finds it loaded), and
// fontconfig reads its configuration and cache (Qt's font database then
// finds them read). Joined when it goes out of scope.

#include <string>
#include <thread>

namespace host {

class WarmUp {
public:
    explicit WarmUp(std::string appLibraryPath);
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

private:
    std::thread thread_;
};

// The application library beside this executable, as the engine loads it.
std::string AppLibraryBesideExecutable(const std::string& relativePath);

}  // namespace host
