#pragma once
// The application shell: title, theme, fonts and the one screen.

#include <QString>

#include <functional>

class QWidget;

namespace zeriko {

struct ZerikoApp {
    static constexpr const char* kTitle = "Nuqtara";
    // Fonts, palette and locale for the whole process.
    static void applyTheme(const QString& assetDir);
    // The home screen, created once.
    static QWidget* build(bool isSignedIn, const QString& assetDir,
                          std::function<void(std::function<void()>)> nextFrame);
};

}  // namespace zeriko
