#pragma once
// Which client window the X window manager has active, and asking it to
// activate another one (EWMH _NET_ACTIVE_WINDOW).

#include <cstdint>

namespace host::x11 {

// 0 when not on X11 or no window manager publishes it.
std::uint64_t activeWindow();
void activateWindow(std::uint64_t window);

}  // namespace host::x11
