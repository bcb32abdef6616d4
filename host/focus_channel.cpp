#include "focus_channel.h"

#include <QMetaType>

namespace host {

void AnswerFocusCall(FocusTarget& target, const engine::MethodCall& call,
                     std::unique_ptr<engine::MethodResult> result) {
    FocusCall focusCall;
    focusCall.method = call.method.toStdString();
    if (!call.arguments.isValid()) {
        focusCall.arg = FocusCall::Arg::Missing;
    } else if (call.arguments.typeId() == QMetaType::Bool) {
        focusCall.arg = FocusCall::Arg::Bool;
        focusCall.boolValue = call.arguments.toBool();
    } else {
        focusCall.arg = FocusCall::Arg::Other;
    }
    const FocusReply reply = HandleFocusCall(target, focusCall);
    switch (reply.kind) {
        case FocusReply::Kind::Success:
            result->success(reply.value);
            break;
        case FocusReply::Kind::Error:
            result->error(QString::fromStdString(reply.code), QString::fromStdString(reply.message));
            break;
        case FocusReply::Kind::NotImplemented:
            result->notImplemented();
            break;
    }
}

std::unique_ptr<engine::MethodChannel> OpenFocusChannel(engine::Messenger* messenger, FocusTarget& target) {
    auto channel =
        std::make_unique<engine::MethodChannel>(messenger, QString::fromLatin1(kWindowFocusChannel));
    channel->setMethodCallHandler(
        [&target](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
            AnswerFocusCall(target, call, std::move(result));
        });
    return channel;
}

}  // namespace host
