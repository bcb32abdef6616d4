#include "channel_call.h"

#include "exceptions.h"

#include <coroutine>
#include <optional>

namespace zeriko {
namespace {

// Suspends until the channel's reply arrives; the messenger always answers.
struct ReplyAwaiter {
    engine::MethodChannel channel;
    QString method;
    QVariant arguments;
    std::optional<engine::MethodReply> reply;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        channel.invokeMethod(method, arguments, [this, handle](const engine::MethodReply& r) {
            reply = r;
            handle.resume();
        });
    }
    engine::MethodReply await_resume() { return *reply; }
};

}  // namespace

QCoro::Task<QVariant> invokeChannelMethod(engine::MethodChannel channel, QString method, QVariant arguments) {
    // A named awaiter: GCC 12 mishandles temporaries inside co_await expressions.
    ReplyAwaiter awaiter{channel, method, arguments, {}};
    const engine::MethodReply reply = co_await awaiter;
    switch (reply.kind) {
        case engine::MethodReply::Kind::Success:
            co_return reply.value;
        case engine::MethodReply::Kind::Error:
            throw ChannelError(reply.code, reply.message, reply.details);
        case engine::MethodReply::Kind::NotImplemented:
            break;
    }
    throw MissingPluginError(method, channel.name());
}

}  // namespace zeriko
