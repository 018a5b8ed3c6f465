// Full-load amps and efficiency derived from the motor power: the table at 460 V, the
// values between and beyond its rows, and the voltage factors.

#include "EditorTestSupport.h"
#include "MotorDefaults.h"
#include "QfnDefaultCurves.h"

using namespace editortest;

namespace {

TEST(FullLoadAmps, EveryTableRowGivesItsOwnCurrent) {
    for (const FullLoadAmpsRow& row : FullLoadAmpsTable) {
        EXPECT_DOUBLE_EQ(fullLoadAmpsAt460V(row.horsepower), row.amps) << row.horsepower;
    }
}

TEST(FullLoadAmps, BetweenAndBeyondTheRows) {
    struct Case {
        double horsepower;
        double amps;
    };
    const Case cases[] = {
        {17.5, 24},   // half way between 15 hp (21 A) and 20 hp (27 A)
        {0.6, 1.3},   // between the first two rows
        {0.2, 0.5},   // below the table, along its first segment
        {475, 552.5}, // between the last two rows
        {1000, 1180}, // above the table, in proportion to its last row
        {5000, 5900},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fullLoadAmpsAt460V(c.horsepower), c.amps, 1e-9) << c.horsepower;
    }
}

TEST(FullLoadAmps, VoltageFactors) {
    const std::pair<int, double> cases[] = {{208, 2.2},  {230, 2.0},    {240, 1.92}, {380, 1.21052},
                                            {400, 1.15}, {415, 1.1057}, {460, 1.0},  {480, 0.96},
                                            {575, 0.8},  {600, 1.0},    {0, 1.0}};
    for (const auto& [volts, factor] : cases) {
        EXPECT_DOUBLE_EQ(voltageFactor(volts), factor) << volts;
    }
}

TEST(DerivedMotorValues, EfficiencyAndAmpsOfTheMotorAtItsVoltage) {
    const TQfnFeatureSwitches full = fullSwitches();
    const auto hp = deriveMotorValues(20, false, 208, full);
    ASSERT_TRUE(hp.has_value());
    EXPECT_DOUBLE_EQ(hp->efficiency, DefaultMotorEfficiency(20, full));
    EXPECT_GT(hp->efficiency, 0);
    EXPECT_DOUBLE_EQ(hp->fullLoadAmps, 27 * 2.2);

    // The same motor given in kW.
    const auto kw = deriveMotorValues(14.92, true, 480, full);
    ASSERT_TRUE(kw.has_value());
    EXPECT_DOUBLE_EQ(kw->efficiency, hp->efficiency);
    EXPECT_NEAR(kw->fullLoadAmps, 27 * 0.96, 1e-9);
}

TEST(DerivedMotorValues, NothingWhenTheVariantLeavesItOut) {
    EXPECT_FALSE(deriveMotorValues(20, false, 208, standardSwitches()).has_value());
}

} // namespace
