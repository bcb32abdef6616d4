#pragma once
// Presses keys on the X server through XTest, on a connection of its own.
//
// Characters without a key of their own are typed through spare keycodes
// (keycodes with no symbols) bound to the characters' keysyms, four per
// keycode where the layout has a third-level shift (levels reached with
// Shift, Level3 and both), else two. Every keymap change costs every X client a
// keymap reload, and while the window manager reloads it holds back pointer
// events, so bindings are made in as few map changes as possible: the
// keyboard's characters up front in one change, and later ones one key at a
// time, evicting the least recently used.

#include "keycode_pool.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct _XDisplay;

namespace zeriko {

class XTestTypist {
public:
    using Clock = std::chrono::steady_clock;

    XTestTypist();
    ~XTestTypist();
    XTestTypist(const XTestTypist&) = delete;
    XTestTypist& operator=(const XTestTypist&) = delete;

    // Binds keycodes for these characters (in order of preference) in one
    // keymap change, as far as spare keycodes last.
    void prepare(const std::u32string& characters);
    // Windows virtual-key codes: Back, Return, Control, Space, A, V.
    void virtualKey(std::uint16_t vk, bool down);
    void character(char32_t codePoint, bool down);
    void flush();

    bool available();
    // The connection's descriptor (-1 before it is open); when it is readable,
    // call handleEvents so a layout switch is answered at once.
    int connectionFd() const;
    void handleEvents();

private:
    using Place = KeycodePool::Place;
    using Press = KeycodePool::Place;

    bool open();
    void processEvents();
    void rescanSpareKeycodes(const std::set<int>& reclaim = {});
    bool bindingsIntact();
    int existingKeycodeFor(char32_t codePoint);
    bool boundAsExpected(const Place& place, unsigned long keysym);
    Place bindOne(unsigned long keysym);
    // Writes the slots of these keycodes to the server in one map change.
    bool writeKeys(const std::vector<int>& keycodes);
    void restoreBindings();
    void clearLeftovers();
    void recordBindings();
    void findLevelThree();
    void pressModifiers(int level, bool down);

    _XDisplay* dpy_ = nullptr;
    bool triedOpen_ = false;
    int shiftKeycode_ = 0;
    int levelThreeKeycode_ = 0;
    int fourLevelType_ = -1;  // index of a Shift/Level3 four-level type
    int levels_ = 2;
    KeycodePool pool_;                   // spare keycodes and what they carry
    std::map<char32_t, Press> pressed_;  // characters held down
    std::u32string prepared_;            // bound again after a layout change
    bool needPrepare_ = false;
    int group_ = 0;
    int minKeycode_ = 0, maxKeycode_ = 0;
    std::map<char32_t, int> existing_;  // character -> a key of the layout
    bool existingValid_ = false;
    unsigned long bindingsAtom_ = 0;
};

}  // namespace zeriko
