#include "xtest_typist.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <thread>

namespace zeriko {
namespace {

// A keycode may be re-bound or restored only once the target has surely
// processed the press that used it; earlier, characters get lost or repeated.
constexpr auto kMinHold = std::chrono::milliseconds(30);
constexpr auto kRestoreDelay = std::chrono::milliseconds(100);
constexpr const char* kBindingsProperty = "_NUQTARA_BOUND_KEYCODES";

unsigned long keysymFor(char32_t cp) {
    // Latin-1 printables are their own keysyms; the rest use the Unicode range.
    if ((cp >= 0x20 && cp <= 0x7e) || (cp >= 0xa0 && cp <= 0xff)) return cp;
    return 0x01000000UL | cp;
}

unsigned long virtualKeysym(std::uint16_t vk) {
    switch (vk) {
        case 0x08: return XK_BackSpace;
        case 0x0D: return XK_Return;
        case 0x11: return XK_Control_L;
        case 0x20: return XK_space;
        case 0x41: return XK_a;
        case 0x56: return XK_v;
    }
    return NoSymbol;
}

}  // namespace

XTestTypist::XTestTypist() = default;

XTestTypist::~XTestTypist() {
    if (!dpy_) return;
    restoreBindings();
    XCloseDisplay(dpy_);
}

bool XTestTypist::available() { return open(); }

bool XTestTypist::open() {
    if (dpy_) return true;
    if (triedOpen_) return false;
    triedOpen_ = true;
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) {
        fprintf(stderr, "nuqtara: no X display; keys are shown here but not typed elsewhere\n");
        return false;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) {
        fprintf(stderr,
                "nuqtara: the X server has no XTest extension; keys are shown here but not typed "
                "elsewhere\n");
        XCloseDisplay(dpy_);
        dpy_ = nullptr;
        return false;
    }
    // Our own mapping changes arrive here as events; a layout switch too.
    XkbSelectEvents(dpy_, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                    XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
    bindingsAtom_ = XInternAtom(dpy_, kBindingsProperty, False);
    clearLeftovers();
    rescanSpareKeycodes();
    return true;
}

void XTestTypist::clearLeftovers() {
    // A run that crashed may have left keycodes bound; unbind those that still
    // carry a Unicode keysym.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), bindingsAtom_, 0, 256, True,
                           XA_INTEGER, &type, &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        const auto* codes = reinterpret_cast<const long*>(data);
        int perCode = 0;
        for (unsigned long i = 0; i < count; ++i) {
            const int kc = int(codes[i]);
            KeySym* syms = XGetKeyboardMapping(dpy_, KeyCode(kc), 1, &perCode);
            if (syms && perCode > 0 && (syms[0] & 0xff000000UL) == 0x01000000UL) {
                KeySym none = NoSymbol;
                XChangeKeyboardMapping(dpy_, kc, 1, &none, 1);
            }
            if (syms) XFree(syms);
        }
        XSync(dpy_, False);
    }
    if (data) XFree(data);
}

void XTestTypist::recordBindings() {
    std::vector<long> codes;
    for (const auto& [kc, b] : bound_) codes.push_back(kc);
    if (codes.empty())
        XDeleteProperty(dpy_, DefaultRootWindow(dpy_), bindingsAtom_);
    else
        XChangeProperty(dpy_, DefaultRootWindow(dpy_), bindingsAtom_, XA_INTEGER, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(codes.data()),
                        int(codes.size()));
}

void XTestTypist::rescanSpareKeycodes() {
    spare_.clear();
    int minKc = 0, maxKc = 0, perCode = 0;
    XDisplayKeycodes(dpy_, &minKc, &maxKc);
    KeySym* syms = XGetKeyboardMapping(dpy_, KeyCode(minKc), maxKc - minKc + 1, &perCode);
    if (!syms) return;
    for (int kc = minKc; kc <= maxKc; ++kc) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            if (syms[(kc - minKc) * perCode + i] != NoSymbol) empty = false;
        if (empty || bound_.count(kc)) spare_.push_back(kc);
    }
    XFree(syms);
}

void XTestTypist::processEvents() {
    bool layoutChanged = false;
    while (XPending(dpy_)) {
        XEvent event;
        XNextEvent(dpy_, &event);
        XkbEvent* xkb = reinterpret_cast<XkbEvent*>(&event);
        if (xkb->any.xkb_type == XkbNewKeyboardNotify) layoutChanged = true;
        // Our own bindings also arrive as map changes; only keep the cache fresh.
        if (xkb->any.xkb_type == XkbMapNotify) XkbRefreshKeyboardMapping(&xkb->map);
    }
    if (layoutChanged) {
        // A new layout wipes our bindings: start over.
        bound_.clear();
        rescanSpareKeycodes();
    }
}

int XTestTypist::existingKeycodeFor(unsigned long keysym) {
    // Only a key that gives the keysym in the current group without modifiers.
    XkbStateRec state;
    if (XkbGetState(dpy_, XkbUseCoreKbd, &state) != Success) return 0;
    int minKc = 0, maxKc = 0;
    XDisplayKeycodes(dpy_, &minKc, &maxKc);
    for (int kc = minKc; kc <= maxKc; ++kc) {
        if (bound_.count(kc)) continue;
        if (XkbKeycodeToKeysym(dpy_, KeyCode(kc), state.group, 0) == keysym) return kc;
    }
    return 0;
}

int XTestTypist::bindKeycode(unsigned long keysym) {
    const auto now = Clock::now();
    for (auto it = bound_.begin(); it != bound_.end(); ++it) {
        if (it->second.keysym != keysym) continue;
        // Still ours? Someone else may have remapped the key.
        if (XkbKeycodeToKeysym(dpy_, KeyCode(it->first), 0, 0) == keysym) {
            it->second.lastUse = now;
            return it->first;
        }
        bound_.erase(it);
        break;
    }
    int chosen = 0;
    for (int kc : spare_) {
        if (!bound_.count(kc)) {
            chosen = kc;
            break;
        }
    }
    if (!chosen) {
        // Evict the least recently used binding, once it is old enough.
        auto oldest = bound_.end();
        for (auto it = bound_.begin(); it != bound_.end(); ++it) {
            bool heldDown = false;
            for (const auto& [cp, kc] : pressed_) heldDown |= kc == it->first;
            if (heldDown) continue;
            if (oldest == bound_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == bound_.end()) return 0;
        const auto age = now - oldest->second.lastUse;
        if (age < kMinHold) std::this_thread::sleep_for(kMinHold - age);
        chosen = oldest->first;
    }
    KeySym sym = keysym;
    XChangeKeyboardMapping(dpy_, chosen, 1, &sym, 1);
    bound_[chosen] = {keysym, Clock::now()};
    recordBindings();
    XSync(dpy_, False);
    return chosen;
}

void XTestTypist::character(char32_t codePoint, bool down) {
    if (!open()) return;
    processEvents();
    if (!down) {
        const auto it = pressed_.find(codePoint);
        if (it == pressed_.end()) return;
        XTestFakeKeyEvent(dpy_, unsigned(it->second), False, CurrentTime);
        if (bound_.count(it->second)) bound_[it->second].lastUse = Clock::now();
        pressed_.erase(it);
        return;
    }
    const unsigned long keysym = keysymFor(codePoint);
    int kc = existingKeycodeFor(keysym);
    if (!kc) kc = bindKeycode(keysym);
    if (!kc) return;
    XTestFakeKeyEvent(dpy_, unsigned(kc), True, CurrentTime);
    pressed_[codePoint] = kc;
}

void XTestTypist::virtualKey(std::uint16_t vk, bool down) {
    if (!open()) return;
    const unsigned long keysym = virtualKeysym(vk);
    if (keysym == NoSymbol) return;
    const KeyCode kc = XKeysymToKeycode(dpy_, keysym);
    if (!kc) return;
    XTestFakeKeyEvent(dpy_, kc, down ? True : False, CurrentTime);
}

void XTestTypist::flush() {
    if (dpy_) XSync(dpy_, False);
}

void XTestTypist::restoreBindings() {
    if (bound_.empty()) return;
    // Give the last target time to read its final press before unbinding.
    Clock::time_point last{};
    for (const auto& [kc, b] : bound_) last = std::max(last, b.lastUse);
    const auto wait = last + kRestoreDelay - Clock::now();
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    for (const auto& [kc, b] : bound_) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(dpy_, kc, 1, &none, 1);
    }
    bound_.clear();
    recordBindings();
    XSync(dpy_, False);
}

}  // namespace zeriko
