#pragma once

#include "plugins.h"

#include <functional>
#include <memory>

namespace engine {

// Holds one factory per plug-in kind and creates the plug-in on first use.
class LazyPluginRegistry final : public PluginRegistry {
public:
    template <typename T>
    using Factory = std::function<std::unique_ptr<T>()>;

    void registerAudioPlayer(Factory<AudioPlayer> f) { player_.factory = std::move(f); }
    void registerFileSelector(Factory<FileSelector> f) { selector_.factory = std::move(f); }
    void registerAudioRecorder(Factory<AudioRecorder> f) { recorder_.factory = std::move(f); }
    void registerUrlLauncher(Factory<UrlLauncher> f) { launcher_.factory = std::move(f); }

    AudioPlayer* audioPlayer() override { return player_.get(); }
    FileSelector* fileSelector() override { return selector_.get(); }
    AudioRecorder* audioRecorder() override { return recorder_.get(); }
    UrlLauncher* urlLauncher() override { return launcher_.get(); }

private:
    template <typename T>
    struct Slot {
        Factory<T> factory;
        std::unique_ptr<T> instance;
        T* get() {
            if (!instance && factory) instance = factory();
            return instance.get();
        }
    };
    Slot<AudioPlayer> player_;
    Slot<FileSelector> selector_;
    Slot<AudioRecorder> recorder_;
    Slot<UrlLauncher> launcher_;
};

}  // namespace engine
