#pragma once
// The window-focus channel's protocol, shared by the Linux and Windows hosts.
// Free of Qt so that the Windows host builds with MinGW alone.

#include <string>

namespace host {

inline constexpr const char* kWindowFocusChannel = "zeriko/window_focus";

struct FocusCall {
    enum class Arg { Missing, Bool, Other };
    std::string method;
    Arg arg = Arg::Missing;
    bool boolValue = false;
};

struct FocusReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    bool value = false;  // success
    std::string code;    // error
    std::string message;
};

// What a platform's window does for each request; each returns once the
// window calls have been made, so the reply follows the change.
class FocusTarget {
public:
    virtual ~FocusTarget() = default;
    virtual void Minimize() = 0;
    virtual void MakeFocusable() = 0;
    virtual void MakeNonFocusable() = 0;
};

// Applies the call to the target and returns the one reply for it.
FocusReply HandleFocusCall(FocusTarget& target, const FocusCall& call);

}  // namespace host
