#pragma once
// Factories for the four native plug-ins the host registers.

#include <plugins.h>

#include <memory>

namespace host::plugins {

std::unique_ptr<engine::AudioPlayer> createAudioPlayer();
std::unique_ptr<engine::FileSelector> createFileSelector();
std::unique_ptr<engine::AudioRecorder> createAudioRecorder();
std::unique_ptr<engine::UrlLauncher> createUrlLauncher();

}  // namespace host::plugins
