#include "messenger.h"

#include <QTimer>

namespace engine {
namespace {

class CallbackResult final : public MethodResult {
public:
    explicit CallbackResult(ReplyCallback onReply) : onReply_(std::move(onReply)) {}
    // A handler that drops its reply object unanswered must not leave the caller waiting.
    ~CallbackResult() override {
        if (onReply_) finish(MethodReply::notImplemented());
    }
    void success(const QVariant& value) override { finish(MethodReply::success(value)); }
    void error(const QString& code, const QString& message, const QVariant& details) override {
        finish(MethodReply::error(code, message, details));
    }
    void notImplemented() override { finish(MethodReply::notImplemented()); }

private:
    void finish(const MethodReply& reply) {
        if (!onReply_) return;  // answered already
        auto callback = std::move(onReply_);
        onReply_ = nullptr;
        callback(reply);
    }
    ReplyCallback onReply_;
};

}  // namespace

void QueuedMessenger::setMethodCallHandler(const QString& channel, MethodCallHandler handler) {
    if (handler)
        handlers_.insert(channel, std::move(handler));
    else
        handlers_.remove(channel);
}

void QueuedMessenger::invokeMethod(const QString& channel, const MethodCall& call, ReplyCallback onReply) {
    QTimer::singleShot(0, this, [this, channel, call, onReply = std::move(onReply)]() mutable {
        deliver(channel, call, std::move(onReply));
    });
}

void QueuedMessenger::deliver(const QString& channel, const MethodCall& call, ReplyCallback onReply) {
    auto result = std::make_unique<CallbackResult>(std::move(onReply));
    const auto it = handlers_.constFind(channel);
    if (it == handlers_.constEnd()) {
        result->notImplemented();
        return;
    }
    const MethodCallHandler handler = it.value();  // may remove itself while running
    handler(call, std::move(result));
}

}  // namespace engine
