// Full-load amps and efficiency derived from the motor power: the table at 460 V, the
// values between and beyond its rows, and the voltage factors.

#include "DefaultCurves.h"
#include "EditorTestSupport.h"
#include "MotorDefaults.h"

using namespace editortest;

namespace {

TEST(FullLoadAmps, EveryTableRowGivesItsOwnCurrent) {
    for (const FullLoadAmpsRow& row : FullLoadAmpsTable) {
        EXPECT_EQ(fullLoadAmpsAt460V(row.horsepower), row.amps) << row.horsepower;
    }
}

TEST(FullLoadAmps, BetweenTheRowsAlongTheSegmentStartingAboveThePower) {
    struct Case {
        double horsepower;
        std::optional<double> amps;
    };
    const Case cases[] = {
        {22, 30.4},   // 25 hp (34 A) to 30 hp (40 A), back 3 hp: 34 - 3 * 1.2
        {17.5, 23.5}, // 20 hp (27 A) to 25 hp (34 A), back 2.5 hp: 27 - 2.5 * 1.4
        {0.6, 1.3},   // 0.75 hp (1.6 A) to 1 hp (2.1 A), back 0.15 hp: 1.6 - 0.15 * 2
        {0.2, 0.5},   // below the table: 0.5 hp (1.1 A) to 0.75 hp (1.6 A), back 0.3 hp
        {475, 590},   // the first row above is the last: its current
        {450.5, 590},         {500.5, std::nullopt}, // above the table the field keeps its value
        {5000, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> amps = fullLoadAmpsAt460V(c.horsepower);
        ASSERT_EQ(amps.has_value(), c.amps.has_value()) << c.horsepower;
        if (amps) {
            EXPECT_NEAR(*amps, *c.amps, 1e-9) << c.horsepower;
        }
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
    const FeatureSwitches full = fullSwitches();
    const auto hp = deriveMotorValues(20, false, 208, full);
    ASSERT_TRUE(hp.has_value());
    EXPECT_DOUBLE_EQ(hp->efficiency, DefaultMotorEfficiency(20, full));
    EXPECT_GT(hp->efficiency, 0);
    ASSERT_TRUE(hp->fullLoadAmps.has_value());
    EXPECT_DOUBLE_EQ(*hp->fullLoadAmps, 27 * 2.2);

    // The same motor given in kW.
    const auto kw = deriveMotorValues(14.92, true, 480, full);
    ASSERT_TRUE(kw.has_value());
    EXPECT_DOUBLE_EQ(kw->efficiency, hp->efficiency);
    ASSERT_TRUE(kw->fullLoadAmps.has_value());
    EXPECT_NEAR(*kw->fullLoadAmps, 27 * 0.96, 1e-9);

    // A motor above the table keeps the amps it has; its efficiency is still derived.
    const auto large = deriveMotorValues(600, false, 460, full);
    ASSERT_TRUE(large.has_value());
    EXPECT_FALSE(large->fullLoadAmps.has_value());
    EXPECT_GT(large->efficiency, 0);
}

TEST(DerivedMotorValues, NothingWhenTheVariantLeavesItOut) {
    EXPECT_FALSE(deriveMotorValues(20, false, 208, standardSwitches()).has_value());
}

} // namespace
