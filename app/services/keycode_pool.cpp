#include "keycode_pool.h"

#include <algorithm>

namespace zeriko {

void KeycodePool::reset(std::vector<int> spare, int levels) {
    spare_ = std::move(spare);
    std::sort(spare_.begin(), spare_.end());
    levels_ = std::clamp(levels, 1, kMaxLevels);
    slots_.clear();
    placeOf_.clear();
}

bool KeycodePool::isSpare(int keycode) const {
    return std::binary_search(spare_.begin(), spare_.end(), keycode);
}

std::optional<KeycodePool::Place> KeycodePool::placeOf(unsigned long keysym) const {
    const auto it = placeOf_.find(keysym);
    if (it == placeOf_.end()) return std::nullopt;
    return it->second;
}

std::optional<KeycodePool::Place> KeycodePool::freeSlot() const {
    for (int level = 0; level < levels_; ++level)
        for (int kc : spare_) {
            const auto it = slots_.find(kc);
            if (it == slots_.end() || !it->second[level].keysym) return Place{kc, level};
        }
    return std::nullopt;
}

std::optional<KeycodePool::Choice> KeycodePool::choose(Time now) const {
    if (const auto free = freeSlot()) return Choice{*free, 0, now};
    std::optional<Choice> oldest;
    for (const auto& [kc, levels] : slots_) {
        if (held_.count(kc)) continue;
        for (int level = 0; level < levels_; ++level) {
            const Slot& slot = levels[level];
            if (!oldest || slot.lastUse < oldest->usableAt - kMinHold)
                oldest = Choice{{kc, level}, slot.keysym, slot.lastUse + kMinHold};
        }
    }
    if (oldest && oldest->usableAt < now) oldest->usableAt = now;
    return oldest;
}

void KeycodePool::bind(Place place, unsigned long keysym, Time now) {
    Slot& slot = slots_[place.keycode][place.level];
    if (slot.keysym) placeOf_.erase(slot.keysym);
    if (const auto old = placeOf(keysym)) slots_[old->keycode][old->level] = {};
    slot = {keysym, now};
    placeOf_[keysym] = place;
}

void KeycodePool::touch(Place place, Time now) {
    const auto it = slots_.find(place.keycode);
    if (it != slots_.end() && it->second[place.level].keysym) it->second[place.level].lastUse = now;
}

void KeycodePool::release(int keycode) {
    const auto it = held_.find(keycode);
    if (it != held_.end() && --it->second <= 0) held_.erase(it);
}

std::array<unsigned long, KeycodePool::kMaxLevels> KeycodePool::keysymsOf(int keycode) const {
    std::array<unsigned long, kMaxLevels> out{};
    const auto it = slots_.find(keycode);
    if (it != slots_.end())
        for (int level = 0; level < kMaxLevels; ++level) out[level] = it->second[level].keysym;
    return out;
}

std::vector<int> KeycodePool::boundKeycodes() const {
    std::vector<int> out;
    for (const auto& [kc, levels] : slots_)
        if (std::any_of(levels.begin(), levels.end(), [](const Slot& s) { return s.keysym != 0; }))
            out.push_back(kc);
    return out;
}

std::vector<std::pair<KeycodePool::Place, unsigned long>> KeycodePool::bindings() const {
    std::vector<std::pair<Place, unsigned long>> out;
    for (const auto& [keysym, place] : placeOf_) out.emplace_back(place, keysym);
    return out;
}

KeycodePool::Time KeycodePool::lastUse() const {
    Time last{};
    for (const auto& [kc, levels] : slots_)
        for (const Slot& s : levels)
            if (s.keysym) last = std::max(last, s.lastUse);
    return last;
}

void KeycodePool::clear() {
    slots_.clear();
    placeOf_.clear();
}

}  // namespace zeriko
