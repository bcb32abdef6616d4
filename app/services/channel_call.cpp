#include "channel_call.h"

#include "exceptions.h"

#include <QCoro/QCoroSignal>
#include <QObject>

namespace zeriko {
namespace {

class ReplyWaiter : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void replied();
};

}  // namespace

QCoro::Task<QVariant> invokeChannelMethod(engine::MethodChannel channel, QString method,
                                          QVariant arguments) {
    ReplyWaiter waiter;
    std::optional<engine::MethodReply> reply;
    QPointer<ReplyWaiter> guard(&waiter);
    channel.invokeMethod(method, arguments, [&reply, guard](const engine::MethodReply& r) {
        if (!guard) return;  // the caller is gone
        reply = r;
        Q_EMIT guard->replied();
    });
    if (!reply) co_await qCoro(&waiter, &ReplyWaiter::replied);
    switch (reply->kind) {
        case engine::MethodReply::Kind::Success:
            co_return reply->value;
        case engine::MethodReply::Kind::Error:
            throw ChannelError(reply->code, reply->message, reply->details);
        case engine::MethodReply::Kind::NotImplemented:
            break;
    }
    throw MissingPluginError(method, channel.name());
}

}  // namespace zeriko

#include "channel_call.moc"
