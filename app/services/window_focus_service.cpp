#include "window_focus_service.h"

#include "channel_call.h"
#include "exceptions.h"

namespace zeriko::window_focus_service {
namespace {

engine::Messenger* boundMessenger = nullptr;
Seam<engine::Messenger> seam;

engine::Messenger* messenger() {
    return seam.replacement() ? seam.replacement() : boundMessenger;
}

engine::MethodChannel channel() {
    return engine::MethodChannel(messenger(), QString::fromLatin1(kChannelName));
}

}  // namespace

void bindMessenger(engine::Messenger* bound) {
    boundMessenger = bound;
}

Seam<engine::Messenger>& messengerSeam() {
    return seam;
}

QCoro::Task<> setFocusable(bool focusable) {
    if (!messenger())
        throw MissingPluginError(QStringLiteral("setFocusable"), QString::fromLatin1(kChannelName));
    auto request = invokeChannelMethod(channel(), QStringLiteral("setFocusable"), QVariant(focusable));
    co_await request;
}

QCoro::Task<> minimize() {
    if (!messenger()) throw MissingPluginError(QStringLiteral("minimize"), QString::fromLatin1(kChannelName));
    auto request = invokeChannelMethod(channel(), QStringLiteral("minimize"));
    co_await request;
}

}  // namespace zeriko::window_focus_service
