#include "platform_plugins.h"

namespace zeriko::platform_plugins {
namespace {

engine::PluginRegistry* bound = nullptr;
Seam<engine::AudioPlayer> playerSeam;
Seam<engine::FileSelector> selectorSeam;
Seam<engine::AudioRecorder> recorderSeam;
Seam<engine::UrlLauncher> launcherSeam;

}  // namespace

void bind(engine::PluginRegistry* registry) {
    bound = registry;
}

engine::AudioPlayer* audioPlayer() {
    if (engine::AudioPlayer* fake = playerSeam.replacement()) return fake;
    return bound ? bound->audioPlayer() : nullptr;
}

engine::FileSelector* fileSelector() {
    if (engine::FileSelector* fake = selectorSeam.replacement()) return fake;
    return bound ? bound->fileSelector() : nullptr;
}

engine::AudioRecorder* audioRecorder() {
    if (engine::AudioRecorder* fake = recorderSeam.replacement()) return fake;
    return bound ? bound->audioRecorder() : nullptr;
}

engine::UrlLauncher* urlLauncher() {
    if (engine::UrlLauncher* fake = launcherSeam.replacement()) return fake;
    return bound ? bound->urlLauncher() : nullptr;
}

bool openExternally(const QUrl& url) {
    engine::UrlLauncher* launcher = urlLauncher();
    return launcher && launcher->launch(url);
}

Seam<engine::UrlLauncher>& urlLauncherSeam() {
    return launcherSeam;
}
Seam<engine::AudioRecorder>& audioRecorderSeam() {
    return recorderSeam;
}
Seam<engine::AudioPlayer>& audioPlayerSeam() {
    return playerSeam;
}
Seam<engine::FileSelector>& fileSelectorSeam() {
    return selectorSeam;
}

}  // namespace zeriko::platform_plugins
