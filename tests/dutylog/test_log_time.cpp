#include "LogTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Milliseconds since 1970-01-01 00:00, worked out with a calendar outside the program.
constexpr std::int64_t March1At0015 = 1'772'324'100'000;
constexpr std::int64_t LeapDayLastSecond = 1'709'251'199'000; // 2024-02-29 23:59:59
constexpr std::int64_t HourBefore1970 = -3'600'000;           // 1969-12-31 23:00
constexpr std::int64_t NewYearsEve = 1'798'700'709'000;       // 2026-12-31 07:05:09

TEST(LogTimeTest, EveryFormReadsTheSameWallClockTime) {
    const struct {
        const char* text;
        std::int64_t ms;
    } cases[] = {
        {"2026-03-01T00:15:00", March1At0015},
        {"2026-03-01 00:15:00", March1At0015},
        {"2026-03-01 00:15", March1At0015},
        {"2026-03-01T00:15", March1At0015},
        {"2026-03-01 00:15:00.250", March1At0015 + 250},
        {"2026-03-01 00:15:00.5", March1At0015 + 500},
        {"03/01/2026 00:15", March1At0015},
        {"03/01/2026 00:15:00", March1At0015},
        {"3/1/2026 0:15", March1At0015},
        {"01.03.2026 00:15", March1At0015},
        {"01.03.2026 00:15:00", March1At0015},
        {"1.3.2026 0:15:00", March1At0015},
        {"2024-02-29 23:59:59", LeapDayLastSecond},
        {"02/29/2024 23:59:59", LeapDayLastSecond},
        {"29.02.2024 23:59:59", LeapDayLastSecond},
        {"1969-12-31 23:00", HourBefore1970},
        {"12/31/2026 07:05:09", NewYearsEve},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseLogTime(c.text), std::optional<std::int64_t>(c.ms)) << c.text;
    }
}

TEST(LogTimeTest, ImpossibleOrUnknownTimesAreNotRead) {
    for (const char* text : {
             "",
             "2026-03-01",
             "2026-03-01 00",
             "2026-02-29 00:00",
             "1900-02-29 00:00",
             "2026-04-31 00:00",
             "2026-13-01 00:00",
             "2026-00-10 00:00",
             "2026-03-01 24:00",
             "2026-03-01 23:60",
             "2026-03-01 23:59:60",
             "2026-03-01T00:15:00Z",
             "2026-03-01T00:15:00+01:00",
             "2026-03-01  00:15",
             "2026-3-01 00:15",
             "13/01/2026 00:15", // month first: there is no month 13
             "31.04.2026 00:15", // day first: April has 30 days
             "03/01/26 00:15",   // two-digit year
             "03/01/2026 00:15 PM",
             "03/01/2026 00:15:00.5",
             "2026-03-01 00:15:00.",
             "2026/03/01 00:15",
             "today 00:15",
             "2026-03-01 0:15",
         }) {
        EXPECT_EQ(parseLogTime(text), std::nullopt) << text;
    }
}

// Stamps read one after another, as lines of a log: a date met before is reused, a new or
// impossible one is read in full, and the forms beside plain ISO are still read.
TEST(LogTimeTest, ReaderOfALogGivesTheSameTimesLineAfterLine) {
    constexpr std::int64_t Minute = 60'000;
    const struct {
        const char* text;
        std::optional<std::int64_t> ms;
    } lines[] = {
        {"2026-02-28T23:59:00", March1At0015 - 16 * Minute},
        {"2026-02-29T00:00:00", std::nullopt},
        {"2026-02-28T23:59:30", March1At0015 - 15 * Minute - 30'000},
        {"2026-03-01 00:15", March1At0015},
        {"2026-03-01T24:00:00", std::nullopt},
        {"2026-03-01T00:60", std::nullopt},
        {"2026-03-01T00:15:60", std::nullopt},
        {"2026-03-01T00:15:00.250", March1At0015 + 250},
        {"2026-03-01T00:15:0x", std::nullopt},
        {"2026-03-01T0/:15:00", std::nullopt}, // just below '0'
        {"2026-03-01T00:1::00", std::nullopt}, // just above '9'
        {"2026-03-01T00:15:0\xFF", std::nullopt},
        {"2026-03-01T19:59:59", March1At0015 + ((19 * 60 + 44) * 60 + 59) * 1000},
        {"2026-03-01X00:15:00", std::nullopt},
        {"2026-03-01 0:15:00", std::nullopt},
        {"2026-03-01 00:15:00", March1At0015},
        {"03/01/2026 00:15", March1At0015},
        {"01.03.2026 00:15:00", March1At0015},
        {"2026-03-01T00:16", March1At0015 + Minute},
        {"2024-02-29 23:59:59", LeapDayLastSecond},
        {"2024-02-29 23:59:60", std::nullopt},
        {"1969-12-31 23:00", HourBefore1970},
        {"1969-12-31T23:00:00Z", std::nullopt},
        {"2O26-03-01T00:15:00", std::nullopt},
        {"2026-3-01T00:15:00", std::nullopt},
        {"2026-13-01T00:15:00", std::nullopt},
        {"2026-12-31T07:05:09", NewYearsEve},
        {"2026-03-01T00:15:00", March1At0015},
    };
    LogTimeReader reader;
    for (const auto& line : lines) {
        EXPECT_EQ(reader.read(line.text), line.ms) << line.text;
    }
}

TEST(LogTimeTest, WrittenAsIsoWithMillisecondsOnlyWhenThereAreAny) {
    EXPECT_EQ(formatLogTime(March1At0015), QStringLiteral("2026-03-01T00:15:00"));
    EXPECT_EQ(formatLogTime(March1At0015 + 250), QStringLiteral("2026-03-01T00:15:00.250"));
    EXPECT_EQ(formatLogTime(LeapDayLastSecond), QStringLiteral("2024-02-29T23:59:59"));
    EXPECT_EQ(formatLogTime(HourBefore1970), QStringLiteral("1969-12-31T23:00:00"));
    EXPECT_EQ(formatLogTime(NewYearsEve), QStringLiteral("2026-12-31T07:05:09"));
}

} // namespace
