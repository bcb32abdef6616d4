#include "focus_call.h"

namespace host {

FocusReply HandleFocusCall(FocusTarget& target, const FocusCall& call) {
    FocusReply reply;
    if (call.method == "minimize") {
        target.Minimize();
        reply.kind = FocusReply::Kind::Success;
        reply.value = true;
    } else if (call.method == "setFocusable") {
        if (call.arg != FocusCall::Arg::Bool) {
            reply.kind = FocusReply::Kind::Error;
            reply.code = "invalid_argument";
            reply.message = "setFocusable requires a boolean";
            return reply;
        }
        if (call.boolValue)
            target.MakeFocusable();
        else
            target.MakeNonFocusable();
        reply.kind = FocusReply::Kind::Success;
        reply.value = true;
    }
    return reply;
}

}  // namespace host
