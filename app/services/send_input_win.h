#pragma once
// Windows delivery of key events: one SendInput call per batch, with INPUT
// records built exactly as the event model gives them. Free of Qt.

#include "key_event.h"

#include <cstddef>

namespace zeriko::windows_keyboard_service_native {

// Returns when SendInput has placed the events in the input stream; its
// result and the last error are ignored. Fails (std::bad_alloc) before
// sending anything when the records cannot be allocated.
void sendInputBatch(const windows_keyboard_service::KeyEvent* events, std::size_t count);

}  // namespace zeriko::windows_keyboard_service_native
