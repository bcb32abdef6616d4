#include "waits.h"

#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QTimer>

namespace zeriko {

QCoro::Task<> waitAtLeast(std::chrono::milliseconds duration) {
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 wanted = std::chrono::nanoseconds(duration).count();
    // A coarse timer may fire up to 5 % early, a precise one by less than a
    // millisecond; wait again for whatever is left.
    while (elapsed.nsecsElapsed() < wanted) {
        const qint64 leftMs = (wanted - elapsed.nsecsElapsed() + 999'999) / 1'000'000;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        timer.start(std::chrono::milliseconds(std::max<qint64>(leftMs, 1)));
        auto fired = qCoro(&timer, &QTimer::timeout);
        co_await fired;
    }
}

}  // namespace zeriko
