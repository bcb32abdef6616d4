#pragma once
// A dependency that tests replace: the keystroke sink, the channel
// messenger, the token protection, the clock. A replacement lives exactly as
// long as its guard, and guards nest, so a failed assertion never leaves a
// fake behind for the next test.

#include <utility>

namespace zeriko {

template <typename T>
class Seam {
public:
    // The replacement in force, or nullptr for the real one.
    T* replacement() const { return replacement_; }

    class [[nodiscard]] Guard {
    public:
        Guard(Seam& seam, T* fake) : seam_(seam), previous_(std::exchange(seam.replacement_, fake)) {}
        ~Guard() { seam_.replacement_ = previous_; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Seam& seam_;
        T* previous_;
    };

private:
    T* replacement_ = nullptr;
};

}  // namespace zeriko
