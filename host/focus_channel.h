#pragma once
// The window-focus channel's handler on the engine's method channel: decodes
// the call, applies it to the platform's target and sends the one reply.

#include "focus_call.h"

#include <method_channel.h>

#include <memory>

namespace host {

// Opens "zeriko/window_focus" on the messenger, answering each call through
// the target (which must outlive the channel).
std::unique_ptr<engine::MethodChannel> OpenFocusChannel(engine::Messenger* messenger, FocusTarget& target);

void AnswerFocusCall(FocusTarget& target, const engine::MethodCall& call,
                     std::unique_ptr<engine::MethodResult> result);

}  // namespace host
