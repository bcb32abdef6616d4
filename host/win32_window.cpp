#include "win32_window.h"

#include <dwmapi.h>

namespace host {
namespace {

constexpr const wchar_t* kClassName = L"NUQTARA_ZERIKO_WINDOW";
constexpr DWORD kDarkModeAttribute = 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE

int liveWindowCount = 0;
bool windowClassRegistered = false;

int ScaleForDpi(int value, double scale) {
    return static_cast<int>(value * scale);
}

UINT DefaultMonitorDpi(HMONITOR monitor) {
    // GetDpiForMonitor lives in Shcore.dll (Windows 8.1 and later).
    using Fn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    UINT dpi = 96;
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        if (auto fn =
                reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))) {
            UINT x = 0, y = 0;
            if (SUCCEEDED(fn(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x) dpi = x;
        }
        FreeLibrary(shcore);
    }
    return dpi;
}

}  // namespace

std::function<UINT(HMONITOR)>& Win32Window::MonitorDpi() {
    static std::function<UINT(HMONITOR)> query = DefaultMonitorDpi;
    return query;
}

Win32Window::Win32Window() {
    ++liveWindowCount;
}

Win32Window::~Win32Window() {
    --liveWindowCount;
    Close();
}

bool Win32Window::Open(const std::wstring& title, Point origin, Size size) {
    Close();
    if (!windowClassRegistered) {
        WNDCLASSW cls{};
        cls.lpszClassName = kClassName;
        cls.style = CS_HREDRAW | CS_VREDRAW;
        cls.lpfnWndProc = StaticWindowProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.hIcon = LoadIconW(cls.hInstance, MAKEINTRESOURCEW(101));
        cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        RegisterClassW(&cls);
        windowClassRegistered = true;
    }
    const POINT target{origin.x, origin.y};
    const HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    const double scale = MonitorDpi()(monitor) / 96.0;
    const HWND window = CreateWindowExW(
        WS_EX_NOACTIVATE | WS_EX_APPWINDOW | WS_EX_TOPMOST, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
        ScaleForDpi(origin.x, scale), ScaleForDpi(origin.y, scale), ScaleForDpi(size.width, scale),
        ScaleForDpi(size.height, scale), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    ApplySystemTheme(window);
    return AfterCreate();
}

bool Win32Window::ShowNormal() {
    return ShowWindow(handle_, SW_SHOWNORMAL) != 0;
}

void Win32Window::Close() {
    BeforeDestroy();
    if (handle_) {
        const HWND window = handle_;
        handle_ = nullptr;
        DestroyWindow(window);
    }
    if (liveWindowCount == 0 && windowClassRegistered) {
        UnregisterClassW(kClassName, nullptr);
        windowClassRegistered = false;
    }
}

void Win32Window::AttachContent(HWND child) {
    content_ = child;
    SetParent(child, handle_);
    const RECT frame = ClientBounds();
    MoveWindow(child, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(content_);
}

RECT Win32Window::ClientBounds() const {
    RECT r{};
    GetClientRect(handle_, &r);
    return r;
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        EnableNonClientScaling(window);
        static_cast<Win32Window*>(create->lpCreateParams)->handle_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            handle_ = nullptr;
            Close();
            if (exitOnClose_) PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            if (content_) {
                const RECT frame = ClientBounds();
                MoveWindow(content_, frame.left, frame.top, frame.right - frame.left,
                           frame.bottom - frame.top, TRUE);
            }
            return 0;
        case WM_ACTIVATE:
            if (content_) SetFocus(content_);
            return 0;
        case WM_MOUSEACTIVATE:
            // Windows does this by itself for WS_EX_NOACTIVATE; Wine does not.
            if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) return MA_NOACTIVATE;
            break;
        case WM_DPICHANGED: {
            const auto* r = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            ApplySystemTheme(window);
            return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

std::optional<bool> Win32Window::DarkModeFromRegistry() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value == 0;
}

void Win32Window::ApplySystemTheme(HWND window) {
    const std::optional<bool> dark = DarkModeFromRegistry();
    if (!dark) return;
    const BOOL on = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kDarkModeAttribute, &on, sizeof(on));
}

void Win32Window::EnableNonClientScaling(HWND window) {
    if (HMODULE user32 = LoadLibraryA("User32.dll")) {
        using Fn = BOOL(WINAPI*)(HWND);
        if (auto fn = reinterpret_cast<Fn>(
                reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
            fn(window);
        FreeLibrary(user32);
    }
}

}  // namespace host
