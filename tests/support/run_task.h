#pragma once
// Runs a task to its end on the event loop; a task that never ends fails the
// test instead of hanging it.

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>

#include <exception>
#include <stdexcept>

namespace zeriko::testing {

namespace detail {
template <typename T>
QCoro::Task<> finish(QCoro::Task<T> task, bool* done, std::exception_ptr* error) {
    try {
        co_await task;
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}
}  // namespace detail

template <typename T>
void runTask(QCoro::Task<T> task, int timeoutMs = 5000) {
    bool done = false;
    std::exception_ptr error;
    auto wrapper = detail::finish(std::move(task), &done, &error);
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!done) throw std::runtime_error("the task did not finish");
    if (error) std::rethrow_exception(error);
}

}  // namespace zeriko::testing
