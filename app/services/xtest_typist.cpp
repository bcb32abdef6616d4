#include "xtest_typist.h"

#include "logging.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>

namespace zeriko {
namespace {

// A keycode may be re-bound or restored only once the target has surely
// processed the press that used it; earlier, characters get lost or repeated.
constexpr auto kRestoreDelay = std::chrono::milliseconds(100);
constexpr const char* kBindingsProperty = "_NUQTARA_BOUND_KEYCODES";

unsigned long keysymFor(char32_t cp) {
    // Latin-1 printables are their own keysyms; the rest use the Unicode range.
    if ((cp >= 0x20 && cp <= 0x7e) || (cp >= 0xa0 && cp <= 0xff)) return cp;
    return 0x01000000UL | cp;
}

bool looksLikeOurs(unsigned long keysym) {
    return keysym == NoSymbol || keysym <= 0xff || (keysym & 0xff000000UL) == 0x01000000UL;
}

unsigned long virtualKeysym(std::uint16_t vk) {
    switch (vk) {
        case 0x08:
            return XK_BackSpace;
        case 0x0D:
            return XK_Return;
        case 0x11:
            return XK_Control_L;
        case 0x20:
            return XK_space;
        case 0x41:
            return XK_a;
        case 0x56:
            return XK_v;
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

bool XTestTypist::available() {
    return open();
}

int XTestTypist::connectionFd() const {
    return dpy_ ? ConnectionNumber(dpy_) : -1;
}

void XTestTypist::handleEvents() {
    if (!dpy_) return;
    processEvents();
    // A new layout dropped the bindings: make them again now rather than in
    // the middle of the next clicks.
    if (needPrepare_) prepare(prepared_);
}

bool XTestTypist::open() {
    if (dpy_) return true;
    if (triedOpen_) return false;
    triedOpen_ = true;
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) {
        qCWarning(lcTyping, "no X display; keys are shown here but not typed elsewhere");
        return false;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) {
        qCWarning(lcTyping,
                  "the X server has no XTest extension; keys are shown here but not typed elsewhere");
        XCloseDisplay(dpy_);
        dpy_ = nullptr;
        return false;
    }
    // Map changes keep the client-side keymap current; a layout switch arrives
    // as a new keyboard.
    XkbSelectEvents(dpy_, XkbUseCoreKbd, XkbMapNotifyMask | XkbNewKeyboardNotifyMask,
                    XkbMapNotifyMask | XkbNewKeyboardNotifyMask);
    // The group decides which keys already type a character; follow it by
    // events rather than asking the server on every key.
    XkbSelectEventDetails(dpy_, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    XkbStateRec state;
    if (XkbGetState(dpy_, XkbUseCoreKbd, &state) == Success) group_ = state.group;
    XDisplayKeycodes(dpy_, &minKeycode_, &maxKeycode_);
    bindingsAtom_ = XInternAtom(dpy_, kBindingsProperty, False);
    shiftKeycode_ = XKeysymToKeycode(dpy_, XK_Shift_L);
    findLevelThree();
    clearLeftovers();
    rescanSpareKeycodes();
    return true;
}

void XTestTypist::clearLeftovers() {
    // A run that crashed may have left keycodes bound; unbind those that still
    // carry only what we bind.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<int> stale;
    if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), bindingsAtom_, 0, 256, True, XA_INTEGER, &type,
                           &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        const auto* codes = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            const int kc = int(codes[i]);
            int perCode = 0;
            KeySym* syms = XGetKeyboardMapping(dpy_, KeyCode(kc), 1, &perCode);
            bool ours = syms != nullptr;
            bool empty = true;
            for (int j = 0; syms && j < perCode; ++j) {
                ours &= looksLikeOurs(syms[j]);
                empty &= syms[j] == NoSymbol;
            }
            if (syms) XFree(syms);
            if (ours && !empty) stale.push_back(kc);
        }
    }
    if (data) XFree(data);
    if (stale.empty()) return;
    // Keycodes without bindings write "no symbols".
    writeKeys(stale);
}

void XTestTypist::findLevelThree() {
    // Four levels need a Level3 key that sets a real modifier and a key type
    // that maps Shift, that modifier and both to levels 2, 3 and 4.
    levels_ = shiftKeycode_ ? 2 : 1;
    fourLevelType_ = -1;
    levelThreeKeycode_ = XKeysymToKeycode(dpy_, XK_ISO_Level3_Shift);
    if (!levelThreeKeycode_ || !shiftKeycode_) return;
    unsigned levelThreeMask = 0;
    if (XModifierKeymap* mods = XGetModifierMapping(dpy_)) {
        for (int m = 0; m < 8; ++m)
            for (int i = 0; i < mods->max_keypermod; ++i)
                if (mods->modifiermap[m * mods->max_keypermod + i] == levelThreeKeycode_)
                    levelThreeMask |= 1u << m;
        XFreeModifiermap(mods);
    }
    if (!levelThreeMask || (levelThreeMask & (levelThreeMask - 1))) return;
    XkbDescPtr xkb = XkbGetMap(dpy_, XkbKeyTypesMask, XkbUseCoreKbd);
    if (!xkb) return;
    for (int t = 0; t < xkb->map->num_types && fourLevelType_ < 0; ++t) {
        const XkbKeyTypeRec& type = xkb->map->types[t];
        if (type.num_levels != 4 || type.mods.mask != (ShiftMask | levelThreeMask)) continue;
        int found = 0;
        for (int e = 0; e < type.map_count; ++e) {
            const XkbKTMapEntryRec& entry = type.map[e];
            if (!entry.active) continue;
            if (entry.mods.mask == ShiftMask && entry.level == 1) found |= 1;
            if (entry.mods.mask == levelThreeMask && entry.level == 2) found |= 2;
            if (entry.mods.mask == (ShiftMask | levelThreeMask) && entry.level == 3) found |= 4;
        }
        if (found == 7) fourLevelType_ = t;
    }
    XkbFreeKeyboard(xkb, 0, True);
    if (fourLevelType_ >= 0) levels_ = 4;
}

void XTestTypist::pressModifiers(int level, bool down) {
    // Level 2: Shift; level 3: Level3; level 4: both. Released in reverse.
    const bool shift = level == 1 || level == 3;
    const bool three = level >= 2;
    if (down) {
        if (shift) XTestFakeKeyEvent(dpy_, unsigned(shiftKeycode_), True, CurrentTime);
        if (three) XTestFakeKeyEvent(dpy_, unsigned(levelThreeKeycode_), True, CurrentTime);
    } else {
        if (three) XTestFakeKeyEvent(dpy_, unsigned(levelThreeKeycode_), False, CurrentTime);
        if (shift) XTestFakeKeyEvent(dpy_, unsigned(shiftKeycode_), False, CurrentTime);
    }
}

void XTestTypist::recordBindings() {
    std::vector<long> codes;
    for (int kc : pool_.boundKeycodes()) codes.push_back(kc);
    if (codes.empty())
        XDeleteProperty(dpy_, DefaultRootWindow(dpy_), bindingsAtom_);
    else
        XChangeProperty(dpy_, DefaultRootWindow(dpy_), bindingsAtom_, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(codes.data()), int(codes.size()));
}

void XTestTypist::rescanSpareKeycodes(const std::set<int>& reclaim) {
    // Keycodes we had bound and that still carry only what we bind are ours
    // to use again.
    std::vector<int> spare;
    int minKc = 0, maxKc = 0, perCode = 0;
    XDisplayKeycodes(dpy_, &minKc, &maxKc);
    KeySym* syms = XGetKeyboardMapping(dpy_, KeyCode(minKc), maxKc - minKc + 1, &perCode);
    if (!syms) {
        pool_.reset({}, levels_);
        return;
    }
    for (int kc = minKc; kc <= maxKc; ++kc) {
        bool empty = true, ours = reclaim.count(kc) > 0;
        for (int i = 0; i < perCode; ++i) {
            const KeySym sym = syms[(kc - minKc) * perCode + i];
            empty &= sym == NoSymbol;
            ours &= looksLikeOurs(sym);
        }
        if (empty || ours) spare.push_back(kc);
    }
    XFree(syms);
    pool_.reset(std::move(spare), levels_);
}

void XTestTypist::processEvents() {
    bool layoutChanged = false;
    while (XPending(dpy_)) {
        XEvent event;
        XNextEvent(dpy_, &event);
        XkbEvent* xkb = reinterpret_cast<XkbEvent*>(&event);
        if (xkb->any.xkb_type == XkbNewKeyboardNotify) layoutChanged = true;
        // Our own bindings also arrive as map changes; only keep the cache fresh.
        if (xkb->any.xkb_type == XkbMapNotify) {
            XkbRefreshKeyboardMapping(&xkb->map);
            existingValid_ = false;
        }
        if (xkb->any.xkb_type == XkbStateNotify && group_ != xkb->state.group) {
            group_ = xkb->state.group;
            existingValid_ = false;
        }
    }
    if (layoutChanged) {
        existingValid_ = false;
        XDisplayKeycodes(dpy_, &minKeycode_, &maxKeycode_);
        // The server also announces a new keyboard when key events switch
        // between input devices; the bindings usually survive that. Only a
        // new layout wipes them, and then we start over.
        if (!bindingsIntact()) {
            const std::vector<int> bound = pool_.boundKeycodes();
            rescanSpareKeycodes(std::set<int>(bound.begin(), bound.end()));
            needPrepare_ = !prepared_.empty();
        }
    }
}

bool XTestTypist::bindingsIntact() {
    for (const auto& [place, keysym] : pool_.bindings())
        if (!boundAsExpected(place, keysym)) return false;
    return true;
}

int XTestTypist::existingKeycodeFor(char32_t codePoint) {
    // Only a key that types the character in the current group without
    // modifiers. Layouts use legacy keysyms (Arabic_beh for U+0628), so keys
    // are matched by the character they type.
    if (!existingValid_) {
        existing_.clear();
        for (int kc = minKeycode_; kc <= maxKeycode_; ++kc) {
            if (pool_.isSpare(kc)) continue;
            const char32_t typed =
                xkb_keysym_to_utf32(xkb_keysym_t(XkbKeycodeToKeysym(dpy_, KeyCode(kc), group_, 0)));
            if (typed >= 0x20 && typed != 0x7f) existing_.emplace(typed, kc);
        }
        existingValid_ = true;
    }
    const auto it = existing_.find(codePoint);
    return it == existing_.end() ? 0 : it->second;
}

bool XTestTypist::boundAsExpected(const Place& place, unsigned long keysym) {
    // Someone else may have remapped the key since.
    return XkbKeycodeToKeysym(dpy_, KeyCode(place.keycode), 0, place.level) == keysym;
}

bool XTestTypist::writeKeys(const std::vector<int>& keycodes) {
    if (keycodes.empty()) return true;
    XkbDescPtr xkb = XkbGetMap(dpy_, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb) return false;
    XkbMapChangesRec changes{};
    int lo = keycodes.front(), hi = keycodes.front();
    for (int kc : keycodes) {
        lo = std::min(lo, kc);
        hi = std::max(hi, kc);
        const auto keysyms = pool_.keysymsOf(kc);
        const int type = levels_ == 4 ? fourLevelType_ : levels_ == 2 ? XkbTwoLevelIndex : XkbOneLevelIndex;
        int types[XkbNumKbdGroups] = {type, type, type, type};
        if (std::none_of(keysyms.begin(), keysyms.end(), [](unsigned long k) { return k != 0; })) {
            XkbChangeTypesOfKey(xkb, kc, 0, XkbGroup1Mask, types, &changes);
            continue;
        }
        if (XkbChangeTypesOfKey(xkb, kc, 1, XkbGroup1Mask, types, &changes) != Success) continue;
        KeySym* syms = XkbKeySymsPtr(xkb, kc);
        for (int level = 0; level < levels_; ++level) syms[level] = keysyms[level];
    }
    // One request for the whole span: the keys in between go back unchanged.
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = KeyCode(lo);
    changes.num_key_syms = hi - lo + 1;
    const bool ok = XkbChangeMap(dpy_, xkb, &changes);
    XkbFreeKeyboard(xkb, 0, True);
    recordBindings();
    XSync(dpy_, False);
    return ok;
}

void XTestTypist::prepare(const std::u32string& characters) {
    if (!open()) return;
    processEvents();
    prepared_ = characters;
    needPrepare_ = false;
    std::vector<int> changed;
    for (char32_t cp : characters) {
        const unsigned long keysym = keysymFor(cp);
        if (pool_.placeOf(keysym) || existingKeycodeFor(cp)) continue;
        const std::optional<Place> place = pool_.freeSlot();
        if (!place) break;
        pool_.bind(*place, keysym, Clock::now());
        if (std::find(changed.begin(), changed.end(), place->keycode) == changed.end())
            changed.push_back(place->keycode);
    }
    if (!writeKeys(changed))
        qCWarning(lcTyping, "the keymap could not be changed; some characters may not be typed");
}

XTestTypist::Place XTestTypist::bindOne(unsigned long keysym) {
    const std::optional<KeycodePool::Choice> choice = pool_.choose(Clock::now());
    if (!choice) return {};
    // Only when more characters are in use than there are slots, within
    // 30 ms: the evicted binding's last press must have been read first.
    const auto wait = choice->usableAt - Clock::now();
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    pool_.bind(choice->place, keysym, Clock::now());
    if (!writeKeys({choice->place.keycode})) {
        qCWarning(lcTyping, "the keymap could not be changed; a character was not typed");
        return {};
    }
    return choice->place;
}

void XTestTypist::character(char32_t codePoint, bool down) {
    if (!open()) return;
    processEvents();
    if (!down) {
        const auto it = pressed_.find(codePoint);
        if (it == pressed_.end()) return;
        const Press press = it->second;
        pressed_.erase(it);
        XTestFakeKeyEvent(dpy_, unsigned(press.keycode), False, CurrentTime);
        pressModifiers(press.level, false);
        pool_.release(press.keycode);
        pool_.touch(press, Clock::now());
        return;
    }
    if (needPrepare_) prepare(prepared_);
    const unsigned long keysym = keysymFor(codePoint);
    Press press;
    if (const int kc = existingKeycodeFor(codePoint)) {
        press = {kc, 0};
    } else {
        Place place;
        const std::optional<Place> known = pool_.placeOf(keysym);
        if (known && boundAsExpected(*known, keysym)) {
            place = *known;
            pool_.touch(place, Clock::now());
        } else {
            place = bindOne(keysym);
        }
        if (!place.keycode) return;
        press = {place.keycode, place.level};
    }
    pressModifiers(press.level, true);
    XTestFakeKeyEvent(dpy_, unsigned(press.keycode), True, CurrentTime);
    pressed_[codePoint] = press;
    pool_.hold(press.keycode);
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
    if (dpy_) XFlush(dpy_);
}

void XTestTypist::restoreBindings() {
    const std::vector<int> bound = pool_.boundKeycodes();
    const Clock::time_point last = pool_.lastUse();
    pool_.clear();
    if (bound.empty()) return;
    // Give the last target time to read its final press before unbinding.
    const auto wait = last + kRestoreDelay - Clock::now();
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    writeKeys(bound);
    recordBindings();
    XSync(dpy_, False);
}

}  // namespace zeriko
