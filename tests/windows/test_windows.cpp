// The Windows-only code under Wine: SendInput into a window of ours that has
// the focus, the entry's argument handling, and DPAPI.

#include "command_line_win.h"
#include "dpapi_win.h"
#include "key_event.h"
#include "send_input_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wks = zeriko::windows_keyboard_service;
using zeriko::windows_keyboard_service_native::sendInputBatch;

namespace {

// A window that records the keys it receives and keeps a text the way an
// edit field does: characters insert, Ctrl+A selects all, Backspace deletes.
struct Recorder {
    std::vector<WPARAM> keyDowns;
    std::u16string chars;
    std::u16string text;
    bool allSelected = false;
};
Recorder* recorder = nullptr;

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (recorder && message == WM_KEYDOWN) recorder->keyDowns.push_back(w);
    if (recorder && message == WM_CHAR) {
        const char16_t unit = static_cast<char16_t>(w);
        recorder->chars.push_back(unit);
        if (unit == 1) {
            recorder->allSelected = true;
        } else if (unit == 8) {
            if (recorder->allSelected)
                recorder->text.clear();
            else if (!recorder->text.empty())
                recorder->text.pop_back();
            recorder->allSelected = false;
        } else if (unit >= 0x20) {
            if (recorder->allSelected) recorder->text.clear();
            recorder->text.push_back(unit);
            recorder->allSelected = false;
        }
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

void pump(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

struct SendInputTest : ::testing::Test {
    void SetUp() override {
        recorder = &seen;
        WNDCLASSW cls{};
        cls.lpfnWndProc = recordingProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"NuqtaraInputRecorder";
        RegisterClassW(&cls);
        window = CreateWindowExW(0, cls.lpszClassName, L"nuqtara-input-test", WS_OVERLAPPEDWINDOW, 100, 100,
                                 400, 200, nullptr, nullptr, cls.hInstance, nullptr);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        SetFocus(window);
        pump(500);
        ASSERT_EQ(GetFocus(), window);
    }
    void TearDown() override {
        DestroyWindow(window);
        recorder = nullptr;
    }
    void send(const std::vector<wks::Batch>& batches) {
        for (const wks::Batch& b : batches) sendInputBatch(b.data(), b.size());
        pump(300);
    }
    void type(const std::u16string& text) { send(wks::textBatches(text.data(), text.size())); }

    Recorder seen;
    HWND window = nullptr;
};

TEST_F(SendInputTest, UnicodeTextArrivesAsItsCodeUnits) {
    type(u"بِسم");
    type(u"\U0001F600");  // a surrogate pair: two code units, each down and up
    EXPECT_EQ(seen.chars, u"بِسم\U0001F600");
    EXPECT_EQ(seen.text, u"بِسم\U0001F600");
}

TEST_F(SendInputTest, VirtualKeysAndCtrlShortcuts) {
    type(u"ب");
    send(wks::virtualKeyBatches(wks::kVkSpace));
    type(u"ل");
    send(wks::virtualKeyBatches(wks::kVkBack));
    EXPECT_EQ(seen.text, u"ب ");
    EXPECT_NE(std::find(seen.keyDowns.begin(), seen.keyDowns.end(), WPARAM(VK_SPACE)), seen.keyDowns.end());
    EXPECT_NE(std::find(seen.keyDowns.begin(), seen.keyDowns.end(), WPARAM(VK_BACK)), seen.keyDowns.end());

    send(wks::clearAllBatches());
    EXPECT_EQ(seen.text, u"");
    // Ctrl down, A down as one batch, then Backspace.
    const std::vector<WPARAM> tail(seen.keyDowns.end() - 3, seen.keyDowns.end());
    EXPECT_EQ(tail, (std::vector<WPARAM>{VK_CONTROL, 'A', VK_BACK}));
}

TEST(CommandLine, WideToUtf8) {
    struct Case {
        std::wstring in;
        std::string out;
    };
    const Case cases[] = {
        {L"", ""},
        {L"plain", "plain"},
        {L"\u0643\u0644\u0645\u0629", "\xd9\x83\xd9\x84\xd9\x85\xd8\xa9"},
        {L"\U0001F600", "\xf0\x9f\x98\x80"},
        {std::wstring(L"a") + wchar_t(0xD800) + L"b", ""},  // a lone surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(host::WideToUtf8(c.in.c_str()), c.out);
    EXPECT_EQ(host::WideToUtf8(nullptr), "");
    const std::wstring longText(40000, L'x');
    EXPECT_EQ(host::WideToUtf8(longText.c_str()).size(), 32767u);
}

TEST(CommandLine, ArgumentsWithoutTheProgramName) {
    // ctest starts this program with: plain "two words" كلمة
    const std::vector<std::string> args = host::CollectCommandLineArguments();
    ASSERT_GE(args.size(), 3u);
    const std::vector<std::string> last(args.end() - 3, args.end());
    EXPECT_EQ(last, (std::vector<std::string>{"plain", "two words", "\xd9\x83\xd9\x84\xd9\x85\xd8\xa9"}));
}

TEST(Dpapi, RoundTripAndPlainEntries) {
    const auto stored = zeriko::dpapi::protect("refresh-token-1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->rfind(zeriko::dpapi::kPrefix, 0), 0u);
    EXPECT_EQ(stored->find("refresh-token-1"), std::string::npos);
    EXPECT_EQ(zeriko::dpapi::unprotect(*stored), "refresh-token-1");
    EXPECT_EQ(zeriko::dpapi::unprotect("plain-token"), "plain-token");
    EXPECT_EQ(zeriko::dpapi::unprotect("dpapi:bm90IHByb3RlY3RlZA=="), std::nullopt);
}

}  // namespace

// --- The top-level window and the focus requests

#include "win32_focus_target.h"
#include "win32_window.h"

namespace {

struct Window : ::testing::Test {
    void TearDown() override { host::Win32Window::MonitorDpi() = savedDpi; }
    void dpi(UINT value) {
        host::Win32Window::MonitorDpi() = [value](HMONITOR) { return value; };
    }
    static RECT rectOf(HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return r;
    }
    std::function<UINT(HMONITOR)> savedDpi = host::Win32Window::MonitorDpi();
};

TEST_F(Window, CreatedHiddenWithTheStylesAtTheScaledRectangle) {
    struct Case {
        UINT dpi;
        RECT expected;
    };
    const Case cases[] = {{96, {10, 10, 1290, 730}}, {120, {12, 12, 1612, 912}}, {144, {15, 15, 1935, 1095}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        dpi(c.dpi);
        host::Win32Window window;
        ASSERT_TRUE(window.Open(L"Nuqtara", {10, 10}, {1280, 720}));
        const HWND w = window.NativeHandle();
        EXPECT_FALSE(IsWindowVisible(w));
        const RECT r = rectOf(w);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
        const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
        EXPECT_EQ(ex & (WS_EX_NOACTIVATE | WS_EX_APPWINDOW | WS_EX_TOPMOST),
                  LONG_PTR(WS_EX_NOACTIVATE | WS_EX_APPWINDOW | WS_EX_TOPMOST));
        EXPECT_EQ(GetWindowLongPtrW(w, GWL_STYLE) & WS_OVERLAPPEDWINDOW, LONG_PTR(WS_OVERLAPPEDWINDOW));
        EXPECT_TRUE(window.ShowNormal() || IsWindowVisible(w));
        EXPECT_TRUE(IsWindowVisible(w));
    }
}

TEST_F(Window, OpeningAgainDestroysTheFirstWindow) {
    dpi(96);
    host::Win32Window window;
    ASSERT_TRUE(window.Open(L"one", {10, 10}, {300, 200}));
    const HWND first = window.NativeHandle();
    ASSERT_TRUE(window.Open(L"two", {10, 10}, {300, 200}));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(window.NativeHandle()));
}

bool quitPosted() {
    MSG msg;
    bool quit = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) quit |= msg.message == WM_QUIT;
    return quit;
}

TEST_F(Window, QuitMessageOnlyWhenExitOnCloseIsSet) {
    dpi(96);
    for (bool exit : {false, true}) {
        SCOPED_TRACE(exit);
        host::Win32Window window;
        ASSERT_TRUE(window.Open(L"Nuqtara", {10, 10}, {300, 200}));
        window.SetExitOnClose(exit);
        quitPosted();
        DestroyWindow(window.NativeHandle());  // as the close box does
        EXPECT_EQ(window.NativeHandle(), nullptr);
        EXPECT_EQ(quitPosted(), exit);
    }
}

TEST_F(Window, ClickingItLeavesTheForegroundWhereItWas) {
    dpi(96);
    host::Win32Window keyboard;
    ASSERT_TRUE(keyboard.Open(L"Nuqtara", {10, 10}, {400, 300}));
    keyboard.ShowNormal();
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    pump(500);
    ASSERT_EQ(GetForegroundWindow(), other);

    RECT r = rectOf(keyboard.NativeHandle());
    INPUT click[3]{};
    click[0].type = click[1].type = click[2].type = INPUT_MOUSE;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    click[0].mi.dx = ((r.left + r.right) / 2) * 65535 / sw;
    click[0].mi.dy = ((r.top + r.bottom) / 2) * 65535 / sh;
    click[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, click, sizeof(INPUT));
    pump(500);
    EXPECT_EQ(GetForegroundWindow(), other);
    DestroyWindow(other);
}

TEST(Theme, AppsUseLightThemeValue) {
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
    EXPECT_EQ(host::Win32Window::DarkModeFromRegistry(), std::nullopt);
    for (DWORD value : {0u, 1u}) {
        RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value));
        EXPECT_EQ(host::Win32Window::DarkModeFromRegistry(), value == 0) << value;
    }
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme");
}

TEST_F(Window, FocusRequestsWithAStandInView) {
    dpi(96);
    host::Win32Window keyboard;
    ASSERT_TRUE(keyboard.Open(L"Nuqtara", {10, 10}, {400, 300}));
    const HWND w = keyboard.NativeHandle();
    HWND view = CreateWindowExW(0, L"STATIC", L"view", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w, nullptr,
                                nullptr, nullptr);
    keyboard.AttachContent(view);
    keyboard.ShowNormal();
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    pump(300);
    host::Win32FocusTarget target(w, view);
    auto call = [&](const char* method, host::FocusCall::Arg arg, bool value = false) {
        const host::FocusReply reply = host::HandleFocusCall(target, {method, arg, value});
        pump(300);
        return reply;
    };
    auto exStyle = [&] { return GetWindowLongPtrW(w, GWL_EXSTYLE); };

    // Wrong argument, other case: answered, nothing changes.
    EXPECT_EQ(call("setFocusable", host::FocusCall::Arg::Other).kind, host::FocusReply::Kind::Error);
    EXPECT_EQ(call("Minimize", host::FocusCall::Arg::Missing).kind, host::FocusReply::Kind::NotImplemented);
    EXPECT_TRUE(exStyle() & WS_EX_NOACTIVATE);

    EXPECT_TRUE(call("setFocusable", host::FocusCall::Arg::Bool, true).value);
    EXPECT_FALSE(exStyle() & WS_EX_NOACTIVATE);
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_EQ(GetFocus(), view);

    EXPECT_TRUE(call("setFocusable", host::FocusCall::Arg::Bool, false).value);
    EXPECT_TRUE(exStyle() & WS_EX_NOACTIVATE);
    EXPECT_TRUE(exStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(w));

    EXPECT_TRUE(call("minimize", host::FocusCall::Arg::Missing).value);
    EXPECT_TRUE(IsIconic(w));
    DestroyWindow(other);
}

}  // namespace

// --- The executable's resources

namespace {

std::wstring versionString(const std::vector<char>& info, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT size = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &size)) return {};
    return std::wstring(value);
}

TEST(Resources, ManifestIconAndVersion) {
    const HMODULE self = GetModuleHandleW(nullptr);
    EXPECT_NE(LoadIconW(self, MAKEINTRESOURCEW(101)), nullptr);
    const HRSRC group = FindResourceW(self, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    ASSERT_NE(group, nullptr);
    const auto* dir = static_cast<const WORD*>(LockResource(LoadResource(self, group)));
    EXPECT_EQ(dir[2], 6) << "six images";

    const HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(manifest, nullptr);
    const std::string text(static_cast<const char*>(LockResource(LoadResource(self, manifest))),
                           SizeofResource(self, manifest));
    for (const char* needle : {R"(level="asInvoker")", R"(uiAccess="false")", ">PerMonitorV2<",
                               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;

    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<char> info(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(6, 1));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(2, 1));
    EXPECT_EQ(versionString(info, L"FileVersion"), L"1.2.1+6");
    EXPECT_EQ(versionString(info, L"ProductVersion"), L"1.2.1+6");
    EXPECT_EQ(versionString(info, L"FileDescription"), L"zeriko");
    EXPECT_EQ(versionString(info, L"InternalName"), L"zeriko");
    EXPECT_EQ(versionString(info, L"ProductName"), L"zeriko");
    EXPECT_EQ(versionString(info, L"OriginalFilename"), L"zeriko.exe");
}

}  // namespace

namespace {

TEST(WindowDpi, TheDefaultQueryFollowsTheSystemSetting) {
    // test-windows.sh sets the Wine prefix's LogPixels to 144 (150 %).
    RECT r{};
    {
        host::Win32Window window;
        ASSERT_TRUE(window.Open(L"Nuqtara", {10, 10}, {1280, 720}));
        GetWindowRect(window.NativeHandle(), &r);
    }
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(r.right - r.left, 1920);
    EXPECT_EQ(r.bottom - r.top, 1080);
}

}  // namespace
