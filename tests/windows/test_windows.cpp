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
            if (recorder->allSelected) recorder->text.clear();
            else if (!recorder->text.empty()) recorder->text.pop_back();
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
        window = CreateWindowExW(0, cls.lpszClassName, L"nuqtara-input-test", WS_OVERLAPPEDWINDOW,
                                 100, 100, 400, 200, nullptr, nullptr, cls.hInstance, nullptr);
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
