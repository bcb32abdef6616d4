#include "win32_focus_target.h"

namespace host {

void Win32FocusTarget::Minimize() {
    ShowWindow(window_, SW_MINIMIZE);
}

void Win32FocusTarget::MakeFocusable() {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    SetWindowLongPtrW(window_, GWL_EXSTYLE, style & ~LONG_PTR(WS_EX_NOACTIVATE));
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(view_);
}

void Win32FocusTarget::MakeNonFocusable() {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    SetWindowLongPtrW(window_, GWL_EXSTYLE, style | LONG_PTR(WS_EX_NOACTIVATE));
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace host
