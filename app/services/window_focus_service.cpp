#include "window_focus_service.h"

#include "channel_call.h"
#include "exceptions.h"

namespace zeriko::window_focus_service {
namespace {

engine::Messenger* boundMessenger = nullptr;

engine::MethodChannel channel() {
    return engine::MethodChannel(boundMessenger, QString::fromLatin1(kChannelName));
}

}  // namespace

void bindMessenger(engine::Messenger* messenger) { boundMessenger = messenger; }

QCoro::Task<> setFocusable(bool focusable) {
    if (!boundMessenger) throw MissingPluginError(QStringLiteral("setFocusable"), QString::fromLatin1(kChannelName));
    auto request = invokeChannelMethod(channel(), QStringLiteral("setFocusable"), QVariant(focusable));
    co_await request;
}

QCoro::Task<> minimize() {
    if (!boundMessenger) throw MissingPluginError(QStringLiteral("minimize"), QString::fromLatin1(kChannelName));
    auto request = invokeChannelMethod(channel(), QStringLiteral("minimize"));
    co_await request;
}

}  // namespace zeriko::window_focus_service
