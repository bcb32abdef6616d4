#pragma once
// The platform's delivery of key events to the focused application.

#include "windows_keyboard_service.h"

namespace zeriko::windows_keyboard_service_native {

// The process-wide sink of this platform.
windows_keyboard_service::KeyEventSink& platformSink();

}  // namespace zeriko::windows_keyboard_service_native
