#pragma once
// Presses keys on the X server through XTest, on a connection of its own.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct _XDisplay;

namespace zeriko {

class XTestTypist {
public:
    using Clock = std::chrono::steady_clock;

    XTestTypist();
    ~XTestTypist();

    // Windows virtual-key codes: Back, Return, Control, Space, A, V.
    void virtualKey(std::uint16_t vk, bool down);
    void character(char32_t codePoint, bool down);
    void flush();

    bool available();

private:
    struct Binding {
        unsigned long keysym = 0;
        Clock::time_point lastUse;
    };
    bool open();
    void processEvents();
    void rescanSpareKeycodes();
    int existingKeycodeFor(unsigned long keysym);
    int bindKeycode(unsigned long keysym);
    void restoreBindings();
    void clearLeftovers();
    void recordBindings();

    _XDisplay* dpy_ = nullptr;
    bool triedOpen_ = false;
    std::vector<int> spare_;            // keycodes with no symbols of their own
    std::map<int, Binding> bound_;      // keycode -> what we bound
    std::map<char32_t, int> pressed_;   // characters held down -> keycode
    unsigned long bindingsAtom_ = 0;
};

}  // namespace zeriko
