#pragma once
// The host's top-level window on Windows: topmost, with a taskbar button,
// never activated by a click, created hidden at a size scaled to the
// monitor's DPI, one child (the engine's view) filling its client area.
// Free of Qt.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace host {

class Win32Window {
public:
    struct Point {
        int x = 0, y = 0;
    };
    struct Size {
        int width = 0, height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    bool Open(const std::wstring& title, Point origin, Size size);
    bool ShowNormal();
    void Close();
    void AttachContent(HWND child);
    HWND NativeHandle() const { return handle_; }
    RECT ClientBounds() const;
    void SetExitOnClose(bool exit) { exitOnClose_ = exit; }

    // The DPI of a monitor, as the UI engine reports it; tests put their own.
    static std::function<UINT(HMONITOR)>& MonitorDpi();
    // "AppsUseLightTheme": dark title bar when 0; nothing when absent.
    static std::optional<bool> DarkModeFromRegistry();

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool AfterCreate() { return true; }
    virtual void BeforeDestroy() {}

private:
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static void ApplySystemTheme(HWND window);
    static void EnableNonClientScaling(HWND window);

    bool exitOnClose_ = false;
    HWND handle_ = nullptr;
    HWND content_ = nullptr;
};

}  // namespace host
