#include "DutyLogOutput.h"

#include "DutyLogTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Steps of 20, 20, 70 and 10 min: the median is 20 min, so the 70-minute step is missing
// data. 20 min at 100 %, 20 off, 10 + 20 at 50 % (the last reading lasts the median): 50 min
// running of 70 covered, 40 / 60 % of the running time. Line 4 is unreadable.
const QByteArray Log = "Time,Flow\n"
                       "2026-03-01 00:00,100\n"
                       "2026-03-01 00:20,2\n"
                       "n/a,50\n"
                       "2026-03-01 00:40,50\n"
                       "2026-03-01 01:50,50\n"
                       "2026-03-01 02:00,50\n";

TEST(DutyLogOutputTest, JsonHasEveryFigure) {
    const DutyLog log = readLog(Log);
    ASSERT_TRUE(log.ok());
    const std::string json = dutyLogJson(log, log.analyse({}));
    EXPECT_EQ(json, "{\"rows\":[{\"flow\":100,\"time\":40},{\"flow\":90,\"time\":0},"
                    "{\"flow\":80,\"time\":0},{\"flow\":70,\"time\":0},{\"flow\":60,\"time\":0},"
                    "{\"flow\":50,\"time\":60},{\"flow\":40,\"time\":0},{\"flow\":30,\"time\":0},"
                    "{\"flow\":20,\"time\":0},{\"flow\":10,\"time\":0}],"
                    "\"hours_per_year\":6257,\"samples\":5,\"skipped\":1,\"first_bad_line\":4,"
                    "\"running_hours\":0.8333333333333334,\"off_hours\":0.3333333333333333,"
                    "\"gap_hours\":1.1666666666666667,"
                    "\"first\":\"2026-03-01T00:00:00\",\"last\":\"2026-03-01T02:00:00\"}\n");
}

TEST(DutyLogOutputTest, JsonHasNullWithoutBadLines) {
    const DutyLog log = readLog("2026-03-01 00:00,50\n2026-03-01 00:15,60\n");
    ASSERT_TRUE(log.ok());
    const std::string json = dutyLogJson(log, log.analyse({}));
    EXPECT_NE(json.find("\"skipped\":0,\"first_bad_line\":null,"), std::string::npos) << json;
}

TEST(DutyLogOutputTest, TextListsRowsThenSummary) {
    const DutyLog log = readLog(Log);
    ASSERT_TRUE(log.ok());
    EXPECT_EQ(dutyLogText(log, log.analyse({})),
              QStringLiteral("Flow (%)  Time (%)\n"
                             "     100        40\n"
                             "      90         0\n"
                             "      80         0\n"
                             "      70         0\n"
                             "      60         0\n"
                             "      50        60\n"
                             "      40         0\n"
                             "      30         0\n"
                             "      20         0\n"
                             "      10         0\n"
                             "\n"
                             "Readings: 5 read, 1 skipped (the first on line 4)\n"
                             "Running: 0.8 h, off: 0.3 h, gaps: 1.2 h\n"
                             "First reading: 2026-03-01T00:00:00, last: 2026-03-01T02:00:00\n"
                             "Hours per year: 6257\n"));
}

} // namespace
