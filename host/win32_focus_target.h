#pragma once
// The window-focus requests on Windows: extended style toggled, topmost kept.
// Free of Qt.

#include "focus_call.h"

#include <windows.h>

namespace host {

class Win32FocusTarget final : public FocusTarget {
public:
    // window: the top-level window; view: the engine view inside it.
    Win32FocusTarget(HWND window, HWND view) : window_(window), view_(view) {}
    void Minimize() override;
    void MakeFocusable() override;
    void MakeNonFocusable() override;

private:
    HWND window_;
    HWND view_;
};

}  // namespace host
