#pragma once
// Records key events instead of typing them.

#include <services/windows_keyboard_service.h>

#include <vector>

namespace zeriko::testing {

using windows_keyboard_service::KeyEvent;

struct RecordingSink : windows_keyboard_service::KeyEventSink {
    std::vector<std::vector<KeyEvent>> batches;
    RecordingSink() { windows_keyboard_service::setSink(this); }
    ~RecordingSink() override { windows_keyboard_service::setSink(nullptr); }
    void send(const KeyEvent* events, std::size_t count) override {
        batches.emplace_back(events, events + count);
    }
};

inline KeyEvent unicodeDown(char16_t u) { return {0, u, 4}; }
inline KeyEvent unicodeUp(char16_t u) { return {0, u, 6}; }
inline KeyEvent vkDown(std::uint16_t vk) { return {vk, 0, 0}; }
inline KeyEvent vkUp(std::uint16_t vk) { return {vk, 0, 2}; }

inline std::vector<std::vector<KeyEvent>> press(std::uint16_t vk) { return {{vkDown(vk)}, {vkUp(vk)}}; }

}  // namespace zeriko::testing

namespace zeriko::windows_keyboard_service {
inline void PrintTo(const KeyEvent& e, std::ostream* os) {
    *os << "{vk=" << e.vk << " scan=" << e.scan << " flags=" << e.flags << "}";
}
}  // namespace zeriko::windows_keyboard_service
