#pragma once
// The host's plug-ins report through one callback (a chosen path, the end of
// playback); a future of that one value lets a coroutine wait for it.

#include <QFuture>
#include <QPromise>

#include <memory>

namespace zeriko {

// Calls start with the callback that completes the future; the callback may
// be called later or at once.
template <typename T, typename Start>
QFuture<T> futureOfCallback(Start&& start) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    start([promise](const T& value) {
        promise->addResult(value);
        promise->finish();
    });
    return future;
}

}  // namespace zeriko
