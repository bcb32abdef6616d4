#pragma once
// Records key events instead of typing them.

#include <services/windows_keyboard_service.h>

#include <QElapsedTimer>

#include <chrono>
#include <vector>

namespace zeriko::testing {

using windows_keyboard_service::KeyEvent;

struct RecordingSink : windows_keyboard_service::KeyEventSink {
    std::vector<std::vector<KeyEvent>> batches;
    std::vector<std::chrono::steady_clock::time_point> times;
    Seam<windows_keyboard_service::KeyEventSink>::Guard guard{windows_keyboard_service::sinkSeam(), this};
    void send(const KeyEvent* events, std::size_t count) override {
        batches.emplace_back(events, events + count);
        times.push_back(std::chrono::steady_clock::now());
    }
    // Nanoseconds from the timer's start to the last batch.
    qint64 sentAfterNs(const QElapsedTimer& since) const {
        return since.nsecsElapsed() - std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now() - times.back())
                                          .count();
    }
};

inline KeyEvent unicodeDown(char16_t u) {
    return {0, u, 4};
}
inline KeyEvent unicodeUp(char16_t u) {
    return {0, u, 6};
}
inline KeyEvent vkDown(std::uint16_t vk) {
    return {vk, 0, 0};
}
inline KeyEvent vkUp(std::uint16_t vk) {
    return {vk, 0, 2};
}

inline std::vector<std::vector<KeyEvent>> press(std::uint16_t vk) {
    return {{vkDown(vk)}, {vkUp(vk)}};
}

}  // namespace zeriko::testing

namespace zeriko::windows_keyboard_service {
inline void PrintTo(const KeyEvent& e, std::ostream* os) {
    *os << "{vk=" << e.vk << " scan=" << e.scan << " flags=" << e.flags << "}";
}
}  // namespace zeriko::windows_keyboard_service
