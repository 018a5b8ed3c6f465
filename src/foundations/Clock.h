#pragma once
// The one service that reads the date and time, so what depends on it (file stamps,
// report dates) can be tested at a fixed moment.

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The computer's local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
