// The duty-cycle check: duplicates at the same rate, the 100 % total, the one message a
// failed check shows, and the label texts and colours.

#include "DutyCycleCheck.h"
#include "EditorTestSupport.h"

using namespace editortest;

namespace {

// Pairs the i-th flow, time and alternate-rate flag into row i. The alternate flags default to all
// false, so a caller that leaves them out checks every row at the normal rate.
DutyCycleRows rows(const std::array<int, 10>& flows, const std::array<int, 10>& times,
                   const std::array<bool, 10>& alternate = {}) {
    DutyCycleRows r{};
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i] = {flows[i], times[i], alternate[i]};
    }
    return r;
}

// The default profile: flows fall from 100 to 10 in steps of 10, and the times add up to 1 + 2 + 9
// + 17 + 24 + 17 + 13 + 11 + 6 + 0 = 100, so both the duplicate check and the total check pass.
constexpr std::array<int, 10> kFlows{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
constexpr std::array<int, 10> kTimes{1, 2, 9, 17, 24, 17, 13, 11, 6, 0};

TEST(DutyCycleCheck, TheDefaultCyclePasses) {
    const DutyCycleCheck c = checkDutyCycle(rows(kFlows, kTimes), fullSwitches());
    EXPECT_TRUE(c.valid);
    EXPECT_TRUE(c.message.isEmpty());
    EXPECT_TRUE(c.duplicateLabel.isEmpty());
    EXPECT_EQ(c.totalText, "100%");
    EXPECT_EQ(c.totalColour, DutyCycleTextColour);
    EXPECT_EQ(c.barColour, (Rgb{21, 180, 255}));
}

TEST(DutyCycleCheck, ATotalOtherThan100FailsWithTheTotalInRed) {
    std::array<int, 10> times = kTimes;
    times[4] = 14; // 90 in all
    const DutyCycleCheck c = checkDutyCycle(rows(kFlows, times), fullSwitches());
    EXPECT_FALSE(c.valid);
    // The message puts its two lines together with a carriage return and reports the total as
    // summed. Both the total text and the bar turn red, and no duplicate is reported.
    EXPECT_EQ(c.message, "Total Duty Cycle Percentages should equal 100%\r"
                         "Percentages entered currently equal: 90%");
    EXPECT_EQ(c.totalText, "90%");
    EXPECT_EQ(c.totalColour, (Rgb{255, 0, 0}));
    EXPECT_EQ(c.barColour, (Rgb{255, 0, 0}));
    EXPECT_TRUE(c.duplicateLabel.isEmpty());
}

TEST(DutyCycleCheck, DuplicatesCountOnlyAtTheSameRateAndWithAFlow) {
    struct Case {
        const char* name;
        std::array<int, 10> flows;
        std::array<bool, 10> alternate;
        int duplicateRow;
    };
    // duplicateRow is the 1-based row expected in the report, or 0 for none. Rows 3 and 4 both
    // hold 80, and they clash only when their alternate flags are equal. Repeated zeros are empty
    // rows and never clash. With 100 in rows 1 and 7 and 50 in rows 2 and 6, row 1 is expected:
    // the earlier row of the pair found first from the top.
    const Case cases[] = {
        {"80 twice", {100, 90, 80, 80, 60, 50, 40, 30, 20, 10}, {}, 3},
        {"80 at both rates",
         {100, 90, 80, 80, 60, 50, 40, 30, 20, 10},
         {false, false, false, true},
         0},
        {"80 twice at the alternate rate",
         {100, 90, 80, 80, 60, 50, 40, 30, 20, 10},
         {false, false, true, true},
         3},
        {"several empty rows", {100, 90, 80, 0, 0, 0, 40, 0, 20, 10}, {}, 0},
        {"the first pair is reported", {100, 50, 80, 70, 60, 50, 100, 30, 20, 10}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DutyCycleCheck check =
            checkDutyCycle(rows(c.flows, kTimes, c.alternate), fullSwitches());
        EXPECT_EQ(check.duplicateRow, c.duplicateRow);
        // The times are always kTimes here, so their total is 100 and validity depends on the
        // duplicate alone.
        EXPECT_EQ(check.valid, c.duplicateRow == 0);
        if (c.duplicateRow != 0) {
            EXPECT_EQ(check.duplicateLabel, "Duplicate");
            EXPECT_EQ(check.message, "Duplicate Flow Percentage entered!\r"
                                     "Please re-enter Flow Percentages or click Restore button.");
        } else {
            EXPECT_TRUE(check.duplicateLabel.isEmpty());
            EXPECT_TRUE(check.message.isEmpty());
        }
    }
}

// One message per check: a duplicate hides the total message, but the total still fails.
TEST(DutyCycleCheck, ADuplicateHidesTheTotalMessage) {
    std::array<int, 10> flows = kFlows;
    flows[3] = 80;
    std::array<int, 10> times = kTimes;
    times[0] = 0; // 99
    // Row 4 repeats row 3's 80, and a time of 0 in row 1 leaves a total of 99. Only the duplicate
    // message is shown, but the total text still shows 99 in the error colour.
    const DutyCycleCheck c = checkDutyCycle(rows(flows, times), fullSwitches());
    EXPECT_FALSE(c.valid);
    EXPECT_TRUE(c.message.startsWith("Duplicate Flow Percentage entered!"));
    EXPECT_EQ(c.totalText, "99%");
    EXPECT_EQ(c.totalColour, DutyCycleErrorColour);
}

TEST(DutyCycleCheck, AVariantWithoutTheDutyCycleNeverFailsIt) {
    std::array<int, 10> times = kTimes;
    times[4] = 14;
    // The same total of 90 that fails with the full switches passes here with no message, because
    // FeatureSwitch::DutyCycle is in the set.
    const DutyCycleCheck c = checkDutyCycle(
        rows(kFlows, times), quietSwitches(FeatureSwitches{FeatureSwitch::DutyCycle}));
    EXPECT_TRUE(c.valid);
    EXPECT_TRUE(c.message.isEmpty());
}

// Every time field holds "x" except row 1's, which is "99.6". This covers both the rounding and
// the fallback: 99.6 reads as 100 and "x" reads as 0. The flows read 100 down to 10, and only row
// 10 gets the alternate-rate flag, which is set at index 9.
TEST(DutyCycleCheck, RowsAreReadFromTheFieldsAsWholeNumbers) {
    const ScopedSeparators english;
    EditorValues values;
    for (int row = 1; row <= 10; ++row) {
        values.text(flowParameter(row)) = QString::number(110 - 10 * row);
        values.text(timeParameter(row)) = QStringLiteral("x");
    }
    values.text(timeParameter(1)) = QStringLiteral("99.6");
    values.alternateRate[9] = true;
    const DutyCycleRows r = dutyCycleRows(values);
    EXPECT_EQ(r[0].flow, 100);
    EXPECT_EQ(r[0].time, 100);
    EXPECT_EQ(r[1].time, 0) << "no number";
    EXPECT_EQ(r[9].flow, 10);
    EXPECT_TRUE(r[9].alternateRate);
    EXPECT_FALSE(r[8].alternateRate);
}

} // namespace
