#pragma once
// Asks the host to make the keyboard window focusable or not, or to minimize it.

#include "seam.h"

#include <method_channel.h>

#include <QCoro/QCoroTask>

namespace zeriko::window_focus_service {

inline constexpr const char* kChannelName = "zeriko/window_focus";

// The messenger the requests go through; set once by the application entry.
void bindMessenger(engine::Messenger* messenger);
// Tests answer the requests themselves: Seam<engine::Messenger>::Guard on this.
Seam<engine::Messenger>& messengerSeam();

// Complete when the host has applied the change; failures pass through unchanged.
QCoro::Task<> setFocusable(bool focusable);
QCoro::Task<> minimize();

}  // namespace zeriko::window_focus_service
