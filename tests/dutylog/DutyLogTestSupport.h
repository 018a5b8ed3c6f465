#pragma once
// Logs for the tests, read from memory.

#include "DutyLog.h"

#include <QBuffer>
#include <QByteArray>

inline DutyLog readLog(const QByteArray& text, const DutyLogColumns& columns = {}) {
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return DutyLog::read(buffer, columns);
}
