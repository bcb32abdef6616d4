#pragma once
// The host's native plug-ins the services use (audio player, save dialog,
// recorder, the system's URL handler), bound once by the application entry;
// tests put their own in place.

#include "seam.h"

#include <plugins.h>

namespace zeriko::platform_plugins {

void bind(engine::PluginRegistry* registry);

// Null when the host has none (or is not bound).
engine::AudioPlayer* audioPlayer();
engine::FileSelector* fileSelector();
engine::AudioRecorder* audioRecorder();
engine::UrlLauncher* urlLauncher();
// Asks the system to open the address with its own handler (browser, mail
// program); false when there is no launcher or it did not open it.
bool openExternally(const QUrl& url);

Seam<engine::AudioPlayer>& audioPlayerSeam();
Seam<engine::FileSelector>& fileSelectorSeam();
Seam<engine::AudioRecorder>& audioRecorderSeam();
Seam<engine::UrlLauncher>& urlLauncherSeam();

}  // namespace zeriko::platform_plugins
