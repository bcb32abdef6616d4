#include "voice_recorder_service.h"

namespace zeriko {

VoiceRecorderService::VoiceRecorderService() : platform_(std::make_unique<PlatformVoiceRecorder>()) {}

QCoro::Task<bool> VoiceRecorderService::startRecording() {
    auto starting = platform_->startRecording();
    const bool started = co_await starting;
    co_return started;
}

QCoro::Task<std::optional<QString>> VoiceRecorderService::stopRecording() {
    auto stopping = platform_->stopRecording();
    std::optional<QString> path = co_await stopping;
    co_return path;
}

QCoro::Task<> VoiceRecorderService::dispose() {
    auto disposing = platform_->dispose();
    co_await disposing;
}

}  // namespace zeriko
