#pragma once
// Runs a task to its end on the event loop and gives its result; a task that
// never ends fails the test instead of hanging it.

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace zeriko::testing {

namespace detail {
template <typename T>
struct Outcome {
    bool done = false;
    std::exception_ptr error;
    std::optional<T> value;
};
template <>
struct Outcome<void> {
    bool done = false;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<> finish(QCoro::Task<T> task, Outcome<T>* out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            out->value.emplace(co_await task);
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}
}  // namespace detail

template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    detail::Outcome<T> outcome;
    auto wrapper = detail::finish(std::move(task), &outcome);
    QElapsedTimer timer;
    timer.start();
    while (!outcome.done && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!outcome.done) throw std::runtime_error("the task did not finish");
    if (outcome.error) std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>) return std::move(*outcome.value);
}

}  // namespace zeriko::testing
