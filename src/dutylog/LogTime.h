#pragma once
// Time stamps of logged readings. A logger writes the wall-clock time of the plant without a
// zone, so a stamp is counted as naive calendar time: milliseconds since 1970-01-01 00:00 on
// the proleptic Gregorian calendar, with every day 24 hours long (no zone, no clock changes).

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// Reads "2026-03-01T00:15:00", "2026-03-01 00:15:00" or "2026-03-01 00:15" (optionally with
// a fraction of a second), "03/01/2026 00:15[:00]" (month first) or "01.03.2026 00:15[:00]"
// (day first). Nothing else: an impossible date or time, or anything around it, is nullopt.
std::optional<std::int64_t> parseLogTime(std::string_view text);

// Reads the stamps of one log line after line, as parseLogTime does. A log writes one date on
// many lines in a row, so the plain ISO stamps reuse the day of the line before when the
// date is the same; a new date is checked in full.
class LogTimeReader {
public:
    std::optional<std::int64_t> read(std::string_view text);

private:
    // The date of the last stamp read this way, "YYYY-MM-DD" as 8 + 2 bytes.
    std::uint64_t mDateHead = 0;
    std::uint16_t mDateTail = 0;
    bool mHasDate = false;
    std::int64_t mDayMs = 0;
};

// "2026-03-01T00:15:00", with ".250" when the stamp has milliseconds.
QString formatLogTime(std::int64_t milliseconds);
