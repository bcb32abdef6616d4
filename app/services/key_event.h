#pragma once
// One synthesized key event: the fields of a Windows INPUT keyboard record.
// Free of Qt, so that the Windows delivery builds on its own.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeriko::windows_keyboard_service {

inline constexpr std::uint32_t kKeyUp = 2;    // KEYEVENTF_KEYUP
inline constexpr std::uint32_t kUnicode = 4;  // KEYEVENTF_UNICODE
inline constexpr std::uint16_t kVkBack = 0x08;
inline constexpr std::uint16_t kVkReturn = 0x0D;
inline constexpr std::uint16_t kVkControl = 0x11;
inline constexpr std::uint16_t kVkSpace = 0x20;
inline constexpr std::uint16_t kVkA = 0x41;
inline constexpr std::uint16_t kVkV = 0x56;

struct KeyEvent {
    std::uint16_t vk = 0;    // virtual key; 0 for a Unicode event
    std::uint16_t scan = 0;  // UTF-16 code unit of a Unicode event
    std::uint32_t flags = 0;
    bool operator==(const KeyEvent&) const = default;
};

// The events of each operation, one batch per system call, in order.
using Batch = std::vector<KeyEvent>;

// Each UTF-16 code unit, surrogates included, as its own down and up call.
inline std::vector<Batch> textBatches(const char16_t* units, std::size_t count) {
    std::vector<Batch> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back({{0, units[i], kUnicode}});
        out.push_back({{0, units[i], kUnicode | kKeyUp}});
    }
    return out;
}

// One press of a virtual key: down, then up, two calls.
inline std::vector<Batch> virtualKeyBatches(std::uint16_t vk) {
    return {{{vk, 0, 0}}, {{vk, 0, kKeyUp}}};
}

// Ctrl+key as one uninterrupted batch of four.
inline Batch ctrlShortcutBatch(std::uint16_t vk) {
    return {{kVkControl, 0, 0}, {vk, 0, 0}, {vk, 0, kKeyUp}, {kVkControl, 0, kKeyUp}};
}

// Select all, then delete the selection.
inline std::vector<Batch> clearAllBatches() {
    std::vector<Batch> out{ctrlShortcutBatch(kVkA)};
    for (Batch& b : virtualKeyBatches(kVkBack)) out.push_back(std::move(b));
    return out;
}

}  // namespace zeriko::windows_keyboard_service
