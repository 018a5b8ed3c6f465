// A year of one-minute trend readings (525,600 lines, about 15 MB) for timing
// dovkel --duty-cycle: a fan that follows the day, slows at night and is off on Sundays,
// with a few bad lines and an hour of missing data.
// Usage: make_year_log OUT.csv

#include "LogTime.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <numbers>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_year_log OUT.csv\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_year_log: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "Time,Flow (%)\n";
    constexpr std::int64_t start = 1'767'225'600'000; // 2026-01-01 00:00
    constexpr int minutes = 365 * 24 * 60;
    for (int m = 0; m < minutes; ++m) {
        if (m >= 100'000 && m < 100'060) {
            continue; // a logger that was down for an hour
        }
        const int day = m / (24 * 60);
        const double hour = (m % (24 * 60)) / 60.0;
        const int jitter = static_cast<int>(std::int64_t{m} * 7919 % 97);
        double flow = 55 + 40 * std::sin((hour - 6) / 24 * 2 * std::numbers::pi) + jitter / 10.0;
        if (day % 7 == 3) {
            flow = 2; // Sunday: off
        }
        if (m % 50'000 == 7) {
            out << "sensor fault,\n";
            continue;
        }
        out << formatLogTime(start + std::int64_t{m} * 60'000) << ','
            << QString::number(flow, 'f', 1) << '\n';
    }
    return 0;
}
