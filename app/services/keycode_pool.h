#pragma once
// Which spare keycode (and which of its levels) carries which keysym, the
// least recently used choice when all are taken, and the rule that a binding
// is kept at least 30 ms after its last use (the target may not have read
// the press yet). Pure bookkeeping: no X, no Qt, no clock of its own; times
// come in and "usable at" times go out.

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace zeriko {

class KeycodePool {
public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds kMinHold{30};
    static constexpr int kMaxLevels = 4;

    struct Place {
        int keycode = 0;
        int level = 0;
        bool operator==(const Place&) const = default;
    };
    struct Choice {
        Place place;
        unsigned long evicted = 0;  // the keysym that goes, 0 for a free slot
        Time usableAt;              // not before this may the slot be rebound
    };

    // Starts over with these spare keycodes and levels per keycode; every
    // binding is forgotten.
    void reset(std::vector<int> spare, int levels);
    const std::vector<int>& spare() const { return spare_; }
    bool isSpare(int keycode) const;
    int levels() const { return levels_; }

    std::optional<Place> placeOf(unsigned long keysym) const;
    // A free slot, the first levels of all keycodes before the second ones
    // (they need no modifier); none when all are taken.
    std::optional<Place> freeSlot() const;
    // Where a new keysym goes: a free slot, usable now; else the least
    // recently used slot whose key is not held down.
    std::optional<Choice> choose(Time now) const;
    void bind(Place place, unsigned long keysym, Time now);
    void touch(Place place, Time now);
    void hold(int keycode) { ++held_[keycode]; }
    void release(int keycode);

    // What the server must be told: the keysyms of a keycode's levels.
    std::array<unsigned long, kMaxLevels> keysymsOf(int keycode) const;
    std::vector<int> boundKeycodes() const;
    std::vector<std::pair<Place, unsigned long>> bindings() const;
    // The latest use of any binding (the epoch when there is none).
    Time lastUse() const;
    // Frees every slot, keeping the spare keycodes.
    void clear();

private:
    struct Slot {
        unsigned long keysym = 0;  // 0: free
        Time lastUse{};
    };
    std::vector<int> spare_;
    int levels_ = 1;
    std::map<int, std::array<Slot, kMaxLevels>> slots_;
    std::map<unsigned long, Place> placeOf_;
    std::map<int, int> held_;
};

}  // namespace zeriko
