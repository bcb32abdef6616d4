#pragma once
// Waits on the event loop that never end before their time: the pauses
// before a paste or a dialog are minimums the other side relies on.

#include <QCoro/QCoroTask>

#include <chrono>

namespace zeriko {

QCoro::Task<> waitAtLeast(std::chrono::milliseconds duration);

}  // namespace zeriko
