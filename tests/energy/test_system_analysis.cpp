#include "EnergyTestSupport.h"

#include <cmath>

using namespace energytest;

namespace {

TEST(AnalysisHoursTest, TwentyFourSevenFiftyTwoIs8760OnlyWithThe8760Switch) {
    struct Case {
        bool yearOf8760Off;
        int hoursSelection;
        double expected;
    } const cases[] = {
        {false, 0, 8760.0},
        {true, 0, 8736.0},
        {false, 1, 8736.0}, // hours per year are taken as entered
    };
    for (const auto& c : cases) {
        AnalysisFixture f;
        if (c.yearOf8760Off) {
            f.switches.SwitchOff(FeatureSwitch::Year8760Hours);
        }
        f.a.SetHoursPerYear(8736);
        f.a.SetHoursSelection(static_cast<std::uint16_t>(c.hoursSelection));
        EXPECT_EQ(f.a.AnnualHours(), c.expected)
            << "8760-hour year off=" << c.yearOf8760Off << " selection=" << c.hoursSelection;
    }
}

TEST(AnalysisHoursTest, AcrossTheLineRowRunsAllHoursAtFullFlow) {
    AnalysisFixture f;
    EXPECT_EQ(f.a.OperatingHours(2, 1), 8760.0);
    for (int p = 2; p <= 10; ++p) {
        EXPECT_EQ(f.a.OperatingHours(2, p), 0.0) << p;
        EXPECT_EQ(f.a.FlowPercentAt(2, p), 100.0) << p;
    }
    EXPECT_DOUBLE_EQ(f.a.OperatingHours(3, 5), 0.24 * 8760.0);
    EXPECT_DOUBLE_EQ(f.a.AnnualHoursAll(), 8760.0);
}

// Shaft and input power by the cube law, the curve and the efficiencies.
TEST(AnalysisPowerTest, CubeLawWithCurveAndEfficiencies) {
    AnalysisFixture f;
    // Existing row at 100 % flow, curve 1.0: rated shaft power over motor efficiency.
    EXPECT_DOUBLE_EQ(f.a.ShaftPower(3, 1), 100.0);
    EXPECT_NEAR(f.a.InputPower(3, 1), 100 * 0.7457 / 0.95, 1e-9);
    // Outlet damper at 50 % flow (point 6): 100 / 0.1767 * 0.125.
    EXPECT_NEAR(f.a.ShaftPower(3, 6), 100.0 / 0.1767 * 0.125, 1e-9);
    // Drive row at 50 %: 12.5 hp through motor (95 %) and drive (97 %).
    EXPECT_DOUBLE_EQ(f.a.ShaftPower(1, 6), 12.5);
    EXPECT_NEAR(f.a.InputPower(1, 6), 12.5 * 0.7457 / (0.95 * 0.97), 1e-9);
    // 12.5 x 0.7457 / 0.9215 = 10.115301 kW for each of the identical systems.
    EXPECT_NEAR(f.a.InputPowerAll(1, 6), 10.115301, 1e-6);
    f.a.SetNumberOfSystems(3);
    EXPECT_NEAR(f.a.InputPowerAll(1, 6), 30.345903, 1e-6);
}

TEST(AnalysisPowerTest, DriveRowEfficiencyFromDriveMotorOrRewoundMotor) {
    struct Case {
        float driveMotor;
        float rewinds;
        float lostPerRewind;
        double vfdEfficiency;      // efficiency of row 1 before the drive curve
        double existingEfficiency; // efficiency of row 3
    } const cases[] = {
        {0, 0, 0, 0.95, 0.95},
        {0, 2, 1.5, 0.92, 0.92},  // rewinds cost both rows
        {93, 0, 0, 0.93, 0.95},   // drive motor replaces the motor on row 1
        {93, 2, 1.5, 0.93, 0.92}, // ... and ignores the rewinds
    };
    for (const auto& c : cases) {
        AnalysisFixture f;
        f.a.SetDriveMotorEfficiency(c.driveMotor);
        f.a.SetNumberOfTimesRewound(c.rewinds);
        f.a.SetMotorEfficiencyLostPerRewind(c.lostPerRewind);
        EXPECT_NEAR(f.a.InputPower(1, 6), 12.5 * 0.7457 / (c.vfdEfficiency * 0.97), 1e-9)
            << c.driveMotor << "/" << c.rewinds;
        EXPECT_NEAR(f.a.InputPower(3, 1), 100 * 0.7457 / c.existingEfficiency, 1e-9)
            << c.driveMotor << "/" << c.rewinds;
    }
}

TEST(AnalysisPowerTest, ZeroCurveValueLeavesThatPointsShaftPowerUnchanged) {
    auto curve = DefaultCurves::OutletDamper;
    curve[5] = 0.0;
    AnalysisFixture f(curve);
    EXPECT_EQ(f.a.ShaftPower(3, 6), 0.0); // never computed
    EXPECT_EQ(f.a.InputPower(3, 6), 0.0);
    EXPECT_NEAR(f.a.ShaftPower(3, 5), 100.0 / 0.2789 * 0.216, 1e-9);

    // A value computed before stays when the curve value later becomes 0.
    AnalysisFixture g;
    const double before = g.a.ShaftPower(3, 6);
    ASSERT_GT(before, 0.0);
    EXPECT_TRUE(g.a.ApplyProjectSettings(fanSettings(curve)));
    EXPECT_EQ(g.a.ShaftPower(3, 6), before);
}

TEST(AnalysisPowerTest, FlowPercentChangeKeepsThePointsCurveValue) {
    AnalysisFixture f;
    f.a.SetFlowPercent(6, 55);
    EXPECT_NEAR(f.a.ShaftPower(3, 6), 100.0 / 0.1767 * 0.55 * 0.55 * 0.55, 1e-9);
}

// Drive row of a system that keeps part of its head at every flow, with a drive whose
// efficiency falls at part load. Shaft power as a share of rated power, worked by hand.
TEST(AnalysisPowerTest, FixedPressureShareAndDriveCurveShapeTheDriveRow) {
    const DefaultCurves::Curve falling{97, 96, 95, 94, 93, 92, 91, 90, 89, 88};
    const struct Case {
        double share;
        bool fallingCurve;
        int point;
        double shaftShare;      // of the 100 hp rating
        double driveEfficiency; // % at the point
    } cases[] = {
        {0, false, 6, 0.125, 97},    {30, false, 6, 0.2375, 97}, // 0.5 x (0.3 + 0.7 x 0.25)
        {40, false, 6, 0.275, 97},                               // 0.5 x (0.4 + 0.6 x 0.25)
        {30, false, 1, 1.0, 97},     // full flow needs the full rating whatever the share
        {90, false, 10, 0.0901, 97}, // 0.1 x (0.9 + 0.1 x 0.01)
        {0, true, 6, 0.125, 92},     {0, true, 10, 0.001, 88},
        {30, true, 9, 0.0656, 89}, // 0.2 x (0.3 + 0.7 x 0.04)
    };
    for (const Case& c : cases) {
        AnalysisFixture f;
        AnalysisFixture cubeLaw;
        if (c.fallingCurve) {
            auto settings = fanSettings(DefaultCurves::OutletDamper);
            settings.Curves[0] = falling;
            ASSERT_TRUE(f.a.ApplyProjectSettings(settings));
        }
        f.a.SetFixedPressureShare(c.share);
        const double shaft = 100.0 * c.shaftShare;
        EXPECT_NEAR(f.a.ShaftPower(1, c.point), shaft, 1e-9) << c.share << " at " << c.point;
        EXPECT_NEAR(f.a.InputPower(1, c.point), shaft * 0.7457 / (0.95 * c.driveEfficiency / 100),
                    1e-9)
            << c.share << " at " << c.point;
        EXPECT_EQ(f.a.ControlCurve(1, c.point), c.driveEfficiency);
        // The control in use today keeps its own curve.
        EXPECT_EQ(f.a.ShaftPower(3, c.point), cubeLaw.a.ShaftPower(3, c.point));
        EXPECT_EQ(f.a.InputPower(3, c.point), cubeLaw.a.InputPower(3, c.point));
    }
}

// A share set and taken back, or never set, gives the cube-law figures to the last bit.
TEST(AnalysisPowerTest, NoFixedPressureGivesTheCubeLawExactly) {
    AnalysisFixture untouched;
    AnalysisFixture reset;
    reset.a.SetFixedPressureShare(30);
    ASSERT_NE(reset.a.AnnualEnergy(1), untouched.a.AnnualEnergy(1));
    reset.a.SetFixedPressureShare(0);
    for (int p = 1; p <= 10; ++p) {
        const double f = untouched.a.FlowPercentAt(1, p) / 100.0;
        EXPECT_EQ(untouched.a.ShaftPower(1, p), 100.0 * (f * f * f)) << p;
        for (int m : {1, 3}) {
            EXPECT_EQ(reset.a.ShaftPower(m, p), untouched.a.ShaftPower(m, p)) << m << "/" << p;
            EXPECT_EQ(reset.a.InputPower(m, p), untouched.a.InputPower(m, p)) << m << "/" << p;
        }
    }
    EXPECT_EQ(reset.a.AnnualEnergy(1), untouched.a.AnnualEnergy(1));
    EXPECT_EQ(reset.a.CostSavings(3), untouched.a.CostSavings(3));
    EXPECT_EQ(reset.a.SimplePayback(3), untouched.a.SimplePayback(3));
}

TEST(AnalysisPowerTest, FixedPressureShareThrowsTheResultsAway) {
    AnalysisFixture f;
    const double before = f.a.EnergySavings(3);
    ASSERT_TRUE(f.a.IsResultValid(4));
    f.a.SetFixedPressureShare(40);
    EXPECT_FALSE(f.a.IsResultValid(4));
    // The drive keeps more power, so it saves less.
    EXPECT_LT(f.a.EnergySavings(3), before);
}

// Input power at the points looked at, worked by hand (100 hp, motor 95 %, drive 97 %):
//   drive at 50 %          12.5 x 0.7457 / (0.95 x 0.97)    = 10.115301 kW
//   across the line         100 x 0.7457 / 0.95             = 78.494737 kW
//   damper at 50 %   100 / 0.1767 x 0.125 x 0.7457 / 0.95   = 55.528252 kW
//   damper at 60 %   100 / 0.2789 x 0.216 x 0.7457 / 0.95   = 60.791908 kW
// at 0.10 per kWh, or 0.05 on the peak point 6.
TEST(AnalysisCostTest, PeakRateAppliesOnlyToRowsThatFollowTheDutyCycle) {
    struct Case {
        bool noSpeedControl;
        double existingAtPeak; // hourly cost of row 3 at point 6
    } const cases[] = {
        {false, 0.05 * 55.528252},
        // Without speed control row 3 runs at full flow, at the normal rate on every point.
        {true, 0.10 * 78.494737},
    };
    for (const auto& c : cases) {
        AnalysisFixture f;
        f.a.SetUtilityAlternateRate(0.05f);
        f.a.SetIsPeak(6, true);
        f.a.SetNoSpeedControl(c.noSpeedControl);
        EXPECT_NEAR(f.a.HourlyCost(1, 6), 0.05 * 10.115301, 1e-6);
        EXPECT_NEAR(f.a.HourlyCost(2, 6), 0.10 * 78.494737, 1e-6);
        EXPECT_NEAR(f.a.HourlyCost(3, 6), c.existingAtPeak, 1e-6)
            << "NoSpeedControl=" << c.noSpeedControl;
        EXPECT_NEAR(f.a.HourlyCost(3, 5), c.noSpeedControl ? 7.849474 : 0.10 * 60.791908, 1e-6);
    }
}

// The year of the outlet damper (row 3) and the drive (row 1), point by point, by hand:
//   point  flow  hours   damper kW  kWh          drive kW   kWh
//     1    100 %   87.6  78.494737    6,876.139  80.922409   7,088.803
//     2     90 %  175.2  74.479582   13,048.823  58.992436  10,335.475
//     3     80 %  788.4  70.199660   55,345.412  41.432273  32,665.204
//     4     70 % 1489.2  65.699597   97,839.839  27.756386  41,334.811
//     5     60 % 2102.4  60.791908  127,808.908  17.479240  36,748.355
//     6     50 % 1489.2  55.528252   82,692.673  10.115301  15,063.707
//     7     40 % 1138.8  49.640940   56,531.103   5.179034   5,897.884
//     8     30 %  963.6  43.252202   41,677.822   2.184905   2,105.375
//     9     20 %  525.6  35.081447   18,438.808   0.647379     340.263
//    10     10 %    0    23.786284        0       0.080922       0
//   year                            500,259.526               151,579.875 kWh
// and the cost at 0.10 per kWh: 50,025.953 and 15,157.988.
TEST(AnalysisCostTest, AnnualFiguresAreTheYearOfEveryDutyCyclePoint) {
    AnalysisFixture f;
    EXPECT_NEAR(f.a.PointEnergy(3, 4), 97839.839, 1e-3);
    EXPECT_NEAR(f.a.PointCost(3, 4), 9783.984, 1e-3);
    EXPECT_EQ(f.a.PointEnergy(3, 10), 0.0) << "a point without hours uses nothing";
    EXPECT_NEAR(f.a.AnnualEnergy(3), 500259.526, 1e-3);
    EXPECT_NEAR(f.a.AnnualEnergy(1), 151579.875, 1e-3);
    EXPECT_NEAR(f.a.AnnualCost(3), 50025.953, 1e-3);
    EXPECT_NEAR(f.a.AnnualCost(1), 15157.988, 1e-3);
}

TEST(AnalysisIndexTest, OutOfRangeIndicesGiveZeroWithoutComputing) {
    AnalysisFixture f;
    EXPECT_EQ(f.a.AnnualCost(8), 0.0);
    EXPECT_EQ(f.a.AnnualCost(0), 0.0);
    EXPECT_EQ(f.a.PointEnergy(1, 11), 0.0);
    EXPECT_EQ(f.a.InputPower(0, 1), 0.0);
    EXPECT_EQ(f.a.NetSavings(3, 8), 0.0);
    EXPECT_EQ(f.a.ControlCurve(3, 0), 0.0);
    for (int g = 0; g < 40; ++g) {
        EXPECT_FALSE(f.a.IsResultValid(g)) << "group " << g;
    }
    TQfnEnergySystemAnalysis::PointSeries series;
    series.fill(-1.0f);
    f.a.InputPowerAllArray(8, series);
    EXPECT_EQ(series[0], -1.0f);
}

TEST(AnalysisIndexTest, NotReadyAnalysisGivesZero) {
    TQfnEnergySystemAnalysis a;
    EXPECT_EQ(a.State(), 0);
    EXPECT_EQ(a.AnnualHours(), 0.0);
    EXPECT_EQ(a.AnnualEnergy(1), 0.0);
    EXPECT_EQ(a.SimplePayback(3), 0.0);
}

// What a change keeps and what it throws away.
struct NotifyCounter {
    int count = 0;
    static void notify(void* data) { ++static_cast<NotifyCounter*>(data)->count; }
};

TEST(AnalysisInvalidationTest, ResultsSurviveRpmAndLabelsButNotRates) {
    AnalysisFixture f;
    NotifyCounter project;
    f.a.SetProjectNotify(&NotifyCounter::notify, &project);
    const double energy = f.a.AnnualEnergy(3);
    ASSERT_TRUE(f.a.IsResultValid(10));

    f.a.SetMotorRpm(1780);
    f.a.SetFlowPercentLabel(2, "High");
    f.a.SetSystemName("renamed");
    EXPECT_TRUE(f.a.IsResultValid(10));
    EXPECT_EQ(project.count, 0);

    f.a.SetUtilityRate(0.2f);
    for (int g = 0; g < 40; ++g) {
        EXPECT_FALSE(f.a.IsResultValid(g)) << "group " << g;
    }
    EXPECT_EQ(project.count, 1);
    EXPECT_EQ(f.a.AnnualEnergy(3), energy); // energy does not depend on the rate
}

TEST(AnalysisInvalidationTest, PushOfEqualSettingsKeepsResults) {
    AnalysisFixture f;
    NotifyCounter project;
    f.a.SetProjectNotify(&NotifyCounter::notify, &project);
    (void)f.a.SimplePayback(3);
    EXPECT_TRUE(f.a.ApplyProjectSettings(fanSettings(DefaultCurves::OutletDamper)));
    EXPECT_TRUE(f.a.IsResultValid(28));
    EXPECT_EQ(project.count, 0);

    auto changed = fanSettings(DefaultCurves::OutletDamper);
    changed.KwPerKva = 0.95;
    EXPECT_TRUE(f.a.ApplyProjectSettings(changed));
    EXPECT_FALSE(f.a.IsResultValid(28));
    EXPECT_EQ(project.count, 1);
    EXPECT_EQ(f.a.KwPerKva(), 0.95);
}

TEST(AnalysisFullFlowTest, FullFlowRowsUseOneAndTheDutyCycleHours) {
    AnalysisFixture f;
    f.a.SetFlowType(4);
    f.a.SetNoSpeedControl(true);
    for (int m = 3; m <= 7; ++m) {
        EXPECT_TRUE(f.a.IsFullFlow(m));
        EXPECT_EQ(f.a.ControlCurve(m, 6), 1.0);
        EXPECT_EQ(f.a.FlowPercentAt(m, 6), 100.0);
    }
    EXPECT_EQ(f.a.TimePercentAt(3, 6), 17.0);
    EXPECT_FALSE(f.a.IsFullFlow(1));
    EXPECT_TRUE(f.a.IsFullFlow(2));
}

// The record's FlowType is set (and pushed) before NoSpeedControl follows it, so a
// system leaving "None" must not keep running its existing row at full flow.
TEST(AnalysisFullFlowTest, LeavingNoSpeedControlAfterThePushUsesThePushedCurve) {
    AnalysisFixture f;
    f.a.SetNoSpeedControl(true);
    auto settings = fanSettings(DefaultCurves::OutletDamper);
    settings.Curves[2] = DefaultCurves::InletVane; // pushed while row 3 is full flow
    EXPECT_TRUE(f.a.ApplyProjectSettings(settings));
    EXPECT_EQ(f.a.ControlCurve(3, 6), 1.0);
    f.a.SetNoSpeedControl(false);
    EXPECT_EQ(f.a.ControlCurve(3, 6), 0.25);
    EXPECT_NEAR(f.a.ShaftPower(3, 6), 100.0 / 0.25 * 0.125, 1e-9);
}

} // namespace
