#pragma once
// Awaitable method calls on the engine's channels.

#include <method_channel.h>

#include <QCoro/QCoroTask>

namespace zeriko {

// Sends the call and completes with the success value; an error reply throws
// ChannelError, a not-implemented reply MissingPluginError.
QCoro::Task<QVariant> invokeChannelMethod(engine::MethodChannel channel, QString method,
                                          QVariant arguments = {});

}  // namespace zeriko
