#include "EnergyTestSupport.h"

#include <cmath>

using namespace energytest;

namespace {

// One fan, outlet damper, default duty cycle, worked by hand:
//   50 hp, motor 95 %, drive 97 %, 24 h x 7 d x 52 wk = 8760 h, 0.10 per kWh, drive 3000.
//   hours at point p   h_p = t_p / 100 x 8760            (t = 1 2 9 17 24 17 13 11 6 0 %)
//   existing kW        50 / c_p x f_p^3 x 0.7457 / 0.95  (c = damper curve, f = 1.0 .. 0.1)
//   drive kW           50 x f_p^3 x 0.7457 / (0.95 x 0.97)
//   e.g. point 5 (60 %, 2102.4 h): existing 50/0.2789 x 0.216 x 0.78495 = 30.396 kW,
//   drive 50 x 0.216 x 0.80923 = 8.740 kW.
//   Summing h_p x kW: existing 250,129.8 kWh, drive 75,789.9 kWh, saved 174,339.8 kWh,
//   cost saved 17,434.0 per year, payback 3000 / 17,434.0 = 0.17208 years.
//   Demand: the drive draws more at 100 % (40.461 > 39.247 kW); the smallest
//   non-negative reduction is at 90 %: 37.240 - 29.496 = 7.744 kW.
TEST(EndToEndTest, FanWithOutletDamperAndDefaultDutyCycle) {
    AnalysisFixture f;
    f.a.SetMotorPowerHp(50);
    f.a.SetDrivePrice(3000);
    EXPECT_NEAR(f.a.AnnualEnergy(3), 250129.8, 0.1);
    EXPECT_NEAR(f.a.AnnualEnergy(1), 75789.9, 0.1);
    EXPECT_NEAR(f.a.EnergySavings(3), 174339.8, 0.1);
    EXPECT_NEAR(f.a.CostSavings(3), 17434.0, 0.05);
    EXPECT_NEAR(f.a.SimplePayback(3), 0.17208, 1e-5);
    EXPECT_NEAR(f.a.DemandReduction(3), 7.744, 1e-3);
    EXPECT_NEAR(f.a.AnnualCo2(3), 250129.8 * 0.705, 0.1);
    EXPECT_NEAR(f.a.Co2Savings(3), 174339.8 * 0.705, 0.1);
}

// Worked by hand: 100 hp, motor and drive 100 % efficient, so at flow f a point draws
// 74.57 kW x f^3 on the drive and 74.57 kW x f^3 / c on the existing control (curve c).
//   point   flow  time  curve  existing - drive
//     1     100 %  40 %  1.25   59.656  - 74.57    = -14.914   drive draws more: skipped
//     2      60 %  30 %  0.6    26.8452 - 16.10712 = 10.73808
//     3      50 %  30 %  0.5    18.6425 - 9.32125  =  9.32125  smallest: the reduction
//   4..10    10 %   0 %  0.5     0.14914 - 0.07457 =  0.07457  not run: skipped
TEST(DemandTest, ReductionIsTheSmallestNonNegativeOverPointsInUse) {
    QfnDefaultCurves::Curve curve;
    curve.fill(0.5);
    curve[0] = 1.25;
    curve[1] = 0.6;
    AnalysisFixture f(curve);
    auto settings = fanSettings(curve);
    settings.Curves[0].fill(100.0);
    ASSERT_TRUE(f.a.ApplyProjectSettings(settings));
    f.a.SetMotorEfficiency(100);
    const std::uint16_t flows[] = {100, 60, 50, 10, 10, 10, 10, 10, 10, 10};
    const std::uint16_t times[] = {40, 30, 30, 0, 0, 0, 0, 0, 0, 0};
    for (int p = 1; p <= 10; ++p) {
        f.a.SetFlowPercent(p, flows[p - 1]);
        f.a.SetFlowTime(p, times[p - 1]);
    }
    EXPECT_NEAR(f.a.DemandReduction(3), 9.32125, 1e-9);
    EXPECT_EQ(f.a.DemandReduction(1), 0.0) << "the drive row saves nothing on itself";
}

// A system running all its hours at full flow: the drive draws more than the damper at
// every point in use, so there is no demand to save (not the 489 kW search bound).
TEST(DemandTest, NoQualifyingPointMeansNoReduction) {
    AnalysisFixture f;
    f.a.SetDemandCharge(10);
    for (int p = 1; p <= 10; ++p) {
        f.a.SetFlowTime(p, p == 1 ? 100 : 0);
    }
    ASSERT_LT(f.a.InputPower(3, 1), f.a.InputPower(1, 1));
    EXPECT_EQ(f.a.DemandReduction(3), 0.0);
    EXPECT_EQ(f.a.DemandSavings(3), 0.0);
    EXPECT_EQ(f.a.DemandChargeSavings(3, 2), 0.0);

    for (int p = 1; p <= 10; ++p) {
        f.a.SetFlowTime(p, 0); // no point in use at all
    }
    EXPECT_EQ(f.a.DemandReduction(3), 0.0);
}

TEST(DemandTest, PerKvaDividesByTheKwPerKvaRatio) {
    struct Case {
        int demandUnit;
        double kwPerKva;
        double expectedX; // the demand base per kW or kVA
    } const cases[] = {{0, 0.98, 1.0}, {1, 0.98, 1.0 / 0.98}, {1, 0.5, 2.0}};
    for (const auto& c : cases) {
        AnalysisFixture f;
        auto s = fanSettings(QfnDefaultCurves::OutletDamper);
        s.KwPerKva = c.kwPerKva;
        ASSERT_TRUE(f.a.ApplyProjectSettings(s));
        f.a.SetDemandUnit(c.demandUnit);
        f.a.SetDemandCharge(5);
        f.a.SetDemandChargeRebate(2);
        const double r = f.a.DemandReduction(3);
        EXPECT_NEAR(f.a.DemandSavings(3), r * c.expectedX * 12 * 5, 1e-9) << c.kwPerKva;
        EXPECT_NEAR(f.a.DemandRebate(3), r * c.expectedX * 2, 1e-9) << c.kwPerKva;
        EXPECT_DOUBLE_EQ(f.a.TotalAnnualSavings(3), f.a.CostSavings(3) + f.a.DemandSavings(3));
    }
}

// Yearly tables: columns are purchase, years 1..5 and the five-year total.
struct YearlyFixture : AnalysisFixture {
    YearlyFixture(int interval, bool cumulative) {
        auto s = fanSettings(QfnDefaultCurves::OutletDamper);
        s.CumulativePayback = cumulative;
        EXPECT_TRUE(a.ApplyProjectSettings(s));
        a.SetDrivePrice(40000);
        a.SetDriveInstallationCost(5000);
        a.SetDemandCharge(10);
        a.SetDemandChargeRebate(50);
        a.SetMotorPowerRebate(20); // per hp: 20 x 100 hp
        a.SetMotorPowerRebateInterval(static_cast<std::uint16_t>(interval));
    }
};

TEST(YearlyTableTest, OneTimeRebateCountsAtPurchaseAndInYearOne) {
    YearlyFixture f(1, true);
    const double S = f.a.CostSavings(3);
    const double D = f.a.DemandSavings(3);
    const double DR = f.a.DemandRebate(3);
    const double R = 2000.0;
    EXPECT_EQ(f.a.MotorPowerRebateAmount(), R);
    const double drive[] = {40000, 40000, 0, 0, 0, 0, 40000};
    const double install[] = {5000, 5000, 0, 0, 0, 0, 5000};
    const double total[] = {45000, 45000, 0, 0, 0, 0, 45000};
    const double energy[] = {0, S, S, S, S, S, 5 * S};
    const double demand[] = {0, D, 0, 0, 0, 0, D};
    const double rebates[] = {R, DR + R, 0, 0, 0, 0, DR + R};
    for (int y = 1; y <= 7; ++y) {
        EXPECT_EQ(f.a.DriveCost(3, y), drive[y - 1]) << y;
        EXPECT_EQ(f.a.InstallationCost(3, y), install[y - 1]) << y;
        EXPECT_EQ(f.a.TotalCost(3, y), total[y - 1]) << y;
        EXPECT_NEAR(f.a.EnergyCostSavings(3, y), energy[y - 1], 1e-6) << y;
        EXPECT_NEAR(f.a.DemandChargeSavings(3, y), demand[y - 1], 1e-9) << y;
        EXPECT_NEAR(f.a.Rebates(3, y), rebates[y - 1], 1e-9) << y;
        EXPECT_EQ(f.a.DriveCost(1, y), 0.0) << "row 1 has no table";
    }
    EXPECT_NEAR(f.a.TotalSavings(3, 2), S + D + DR + R, 1e-6);
    EXPECT_EQ(f.a.TotalSavings(3, 7), 0.0);
    // Payback: (cost of year 1 - rebates of year 1) / yearly cost savings.
    EXPECT_NEAR(f.a.SimplePayback(3), (45000 - (DR + R)) / S, 1e-12);
}

TEST(YearlyTableTest, YearlyRebateRecursEveryYear) {
    YearlyFixture f(0, true);
    const double S = f.a.CostSavings(3);
    const double DR = f.a.DemandRebate(3);
    const double R = 2000.0;
    const double rebates[] = {0, DR + R, R, R, R, R, DR + 5 * R};
    for (int y = 1; y <= 7; ++y) {
        EXPECT_NEAR(f.a.Rebates(3, y), rebates[y - 1], 1e-9) << y;
    }
    EXPECT_NEAR(f.a.SimplePayback(3), 45000 / (DR + R + S), 1e-12);
}

TEST(YearlyTableTest, MotorRebatePerUnitFollowsTheProjectPowerUnit) {
    YearlyFixture f(1, true);
    auto s = fanSettings(QfnDefaultCurves::OutletDamper);
    s.PowerInKw = true;
    ASSERT_TRUE(f.a.ApplyProjectSettings(s));
    EXPECT_NEAR(f.a.MotorPowerRebateAmount(), 20.0 * 74.6, 1e-3);
    f.a.SetMotorPowerRebatePer(1);
    EXPECT_EQ(f.a.MotorPowerRebateAmount(), 20.0);
}

TEST(YearlyTableTest, NetSavingsCumulativeOrPerYear) {
    // Net of year 1 is -5000 and +1000 in each later year: savings 1000 a year, a
    // 6000 drive, nothing else.
    for (const bool cumulative : {true, false}) {
        AnalysisFixture f;
        auto s = fanSettings(QfnDefaultCurves::OutletDamper);
        s.CumulativePayback = cumulative;
        ASSERT_TRUE(f.a.ApplyProjectSettings(s));
        // Scale the rate so the yearly cost saving is exactly representable.
        const double perKwhSaved = 1000.0 / f.a.EnergySavings(3);
        f.a.SetUtilityRate(static_cast<float>(perKwhSaved));
        const double S = f.a.CostSavings(3);
        f.a.SetDrivePrice(static_cast<float>(S + 5000));
        const double n1 = S - f.a.TotalCost(3, 2);
        EXPECT_NEAR(n1, -5000, 1e-3);
        EXPECT_NEAR(f.a.NetSavings(3, 1), -f.a.TotalCost(3, 1), 1e-9);
        const double expected[] = {n1, n1 + S, n1 + 2 * S, n1 + 3 * S, n1 + 4 * S};
        for (int y = 2; y <= 6; ++y) {
            EXPECT_NEAR(f.a.NetSavings(3, y), cumulative ? expected[y - 2] : (y == 2 ? n1 : S),
                        1e-6)
                << "cumulative=" << cumulative << " column " << y;
        }
        EXPECT_NEAR(f.a.NetSavings(3, 7), n1 + 4 * S, 1e-6) << "plain five-year sum";
    }
}

TEST(PaybackTest, NeverAndImmediately) {
    struct Case {
        const char* name;
        float rate;
        float drivePrice;
        float motorRebate;
        int interval;
        double expected;
    } const cases[] = {
        {"no savings, one-time rebate", 0.0f, 3000, 10, 1, kNever},
        {"rebates above cost", 0.1f, 1000, 20, 1, 0.0}, // 2000 > 1000
        {"no savings, no rebate, yearly", 0.0f, 3000, 0, 0, kNever},
    };
    for (const auto& c : cases) {
        AnalysisFixture f;
        f.a.SetUtilityRate(c.rate);
        f.a.SetDrivePrice(c.drivePrice);
        f.a.SetMotorPowerRebate(c.motorRebate);
        f.a.SetMotorPowerRebateInterval(static_cast<std::uint16_t>(c.interval));
        EXPECT_EQ(f.a.SimplePayback(3), c.expected) << c.name;
        EXPECT_EQ(f.a.SimplePayback(1), kNever) << c.name;
    }
}

TEST(NetDrivePriceTest, MotorPriceIsSubtractedOnlyWhenTheVariantOffersIt) {
    for (const bool offered : {false, true}) {
        AnalysisFixture f;
        f.a.SetDrivePrice(5000);
        f.a.SetMotorPrice(1200);
        if (offered) {
            f.switches = TQfnFeatureSwitches{};
        }
        EXPECT_EQ(f.a.NetDrivePrice(), offered ? 3800.0 : 5000.0);
    }
}

TEST(Co2Test, FactorFollowsTheChosenSource) {
    const double expected[] = {0.705, 0.419, 0.55, 1.0, 0.705};
    for (int source = 0; source <= 4; ++source) {
        AnalysisFixture f;
        auto s = fanSettings(QfnDefaultCurves::OutletDamper);
        s.Co2Source = source;
        ASSERT_TRUE(f.a.ApplyProjectSettings(s));
        EXPECT_EQ(f.a.Co2Factor(), expected[source]) << source;
        EXPECT_DOUBLE_EQ(f.a.PointCo2(3, 4), expected[source] * f.a.PointEnergy(3, 4));
    }
}

} // namespace
