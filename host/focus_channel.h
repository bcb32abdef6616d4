#pragma once
// The window-focus channel's handler on the engine's method channel: decodes
// the call, applies it to the platform's target and sends the one reply.

#include "focus_call.h"

#include <method_channel.h>

#include <memory>

namespace host {

void AnswerFocusCall(FocusTarget& target, const engine::MethodCall& call,
                     std::unique_ptr<engine::MethodResult> result);

}  // namespace host
