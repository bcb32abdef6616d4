#pragma once
// Wall-clock time, replaceable in tests (token expiry is computed with it).

#include <QDateTime>

namespace zeriko {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime nowUtc() const = 0;
};

}  // namespace zeriko
