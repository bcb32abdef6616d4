#include "send_input_win.h"

#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace zeriko::windows_keyboard_service_native {

// The 64-bit record layout the events rely on.
static_assert(sizeof(INPUT) == 40, "INPUT is 40 bytes on 64-bit Windows");
static_assert(offsetof(INPUT, type) == 0);
static_assert(offsetof(INPUT, ki) == 8);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, wVk) == 8);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, wScan) == 10);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, dwFlags) == 12);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, time) == 16);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, dwExtraInfo) == 24);

void sendInputBatch(const windows_keyboard_service::KeyEvent* events, std::size_t count) {
    if (count == 0) return;
    // Zero-filled for this call only; freed on every path.
    std::unique_ptr<INPUT, decltype(&std::free)> records(
        static_cast<INPUT*>(std::calloc(count, sizeof(INPUT))), &std::free);
    if (!records) throw std::bad_alloc();
    for (std::size_t i = 0; i < count; ++i) {
        INPUT& r = records.get()[i];
        r.type = INPUT_KEYBOARD;
        r.ki.wVk = events[i].vk;
        r.ki.wScan = events[i].scan;
        r.ki.dwFlags = events[i].flags;
    }
    SendInput(static_cast<UINT>(count), records.get(), static_cast<int>(sizeof(INPUT)));
}

}  // namespace zeriko::windows_keyboard_service_native
