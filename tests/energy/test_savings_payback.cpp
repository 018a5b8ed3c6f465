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
    DefaultCurves::Curve curve;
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

// The 100 hp fan of the fixture saves least at 90 % flow: 74.479582 - 58.992436 =
// 15.487146 kW; its energy costs 34,867.966 less a year (500,259.526 - 151,579.875 kWh
// at 0.10).
constexpr double kFixtureDemandReduction = 15.487146;
constexpr double kFixtureCostSavings = 34867.966;

TEST(DemandTest, PerKvaDividesByTheKwPerKvaRatio) {
    struct Case {
        int demandUnit;
        double kwPerKva;
        double expectedX; // the demand base per kW or kVA
    } const cases[] = {{0, 0.98, 1.0}, {1, 0.98, 1.0 / 0.98}, {1, 0.5, 2.0}};
    for (const auto& c : cases) {
        AnalysisFixture f;
        auto s = fanSettings(DefaultCurves::OutletDamper);
        s.KwPerKva = c.kwPerKva;
        ASSERT_TRUE(f.a.ApplyProjectSettings(s));
        f.a.SetDemandUnit(c.demandUnit);
        f.a.SetDemandCharge(5);
        f.a.SetDemandChargeRebate(2);
        const double r = kFixtureDemandReduction;
        EXPECT_NEAR(f.a.DemandReduction(3), r, 1e-6);
        EXPECT_NEAR(f.a.DemandSavings(3), r * c.expectedX * 12 * 5, 1e-4) << c.kwPerKva;
        EXPECT_NEAR(f.a.DemandRebate(3), r * c.expectedX * 2, 1e-5) << c.kwPerKva;
        EXPECT_NEAR(f.a.TotalAnnualSavings(3), kFixtureCostSavings + r * c.expectedX * 12 * 5, 1e-3)
            << c.kwPerKva;
    }
}

// Yearly tables: columns are purchase, years 1..5 and the five-year total.
struct YearlyFixture : AnalysisFixture {
    YearlyFixture(int interval, bool cumulative) {
        auto s = fanSettings(DefaultCurves::OutletDamper);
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

// The fixture's year: savings S, demand savings D = 15.487146 kW x 12 x 10 and demand
// rebate DR = 15.487146 kW x 50.
constexpr double S = kFixtureCostSavings;
constexpr double D = 1858.457538;
constexpr double DR = 774.357308;

TEST(YearlyTableTest, OneTimeRebateCountsAtPurchaseAndInYearOne) {
    YearlyFixture f(1, true);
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
        EXPECT_NEAR(f.a.EnergyCostSavings(3, y), energy[y - 1], 5e-3) << y;
        EXPECT_NEAR(f.a.DemandChargeSavings(3, y), demand[y - 1], 1e-4) << y;
        EXPECT_NEAR(f.a.Rebates(3, y), rebates[y - 1], 1e-4) << y;
        EXPECT_EQ(f.a.DriveCost(1, y), 0.0) << "row 1 has no table";
    }
    EXPECT_NEAR(f.a.TotalSavings(3, 2), S + D + DR + R, 1e-3);
    EXPECT_EQ(f.a.TotalSavings(3, 7), 0.0);
    // Payback: (cost of year 1 - rebates of year 1) / yearly cost savings,
    // (45,000 - 2,774.357) / 34,867.966 = 1.211015 years.
    EXPECT_NEAR(f.a.SimplePayback(3), 1.211015, 1e-6);
}

TEST(YearlyTableTest, YearlyRebateRecursEveryYear) {
    YearlyFixture f(0, true);
    const double R = 2000.0;
    const double rebates[] = {0, DR + R, R, R, R, R, DR + 5 * R};
    for (int y = 1; y <= 7; ++y) {
        EXPECT_NEAR(f.a.Rebates(3, y), rebates[y - 1], 1e-4) << y;
    }
    // 45,000 / (774.357 + 2,000 + 34,867.966) = 1.195463 years.
    EXPECT_NEAR(f.a.SimplePayback(3), 1.195463, 1e-6);
}

TEST(YearlyTableTest, MotorRebatePerUnitFollowsTheProjectPowerUnit) {
    YearlyFixture f(1, true);
    auto s = fanSettings(DefaultCurves::OutletDamper);
    s.PowerInKw = true;
    ASSERT_TRUE(f.a.ApplyProjectSettings(s));
    EXPECT_NEAR(f.a.MotorPowerRebateAmount(), 20.0 * 74.6, 1e-3);
    f.a.SetMotorPowerRebatePer(1);
    EXPECT_EQ(f.a.MotorPowerRebateAmount(), 20.0);
}

TEST(YearlyTableTest, NetSavingsCumulativeOrPerYear) {
    // A 40,000 drive and the fixture's 34,867.966 a year, nothing else: year 1 nets
    // -5,132.034, each later year 34,867.966 more.
    struct Case {
        bool cumulative;
        double net[7];
    } const cases[] = {
        {true, {-40000, -5132.034, 29735.931, 64603.897, 99471.862, 134339.828, 134339.828}},
        {false, {-40000, -5132.034, S, S, S, S, 134339.828}},
    };
    for (const auto& c : cases) {
        AnalysisFixture f;
        auto s = fanSettings(DefaultCurves::OutletDamper);
        s.CumulativePayback = c.cumulative;
        ASSERT_TRUE(f.a.ApplyProjectSettings(s));
        f.a.SetDrivePrice(40000);
        for (int y = 1; y <= 7; ++y) {
            EXPECT_NEAR(f.a.NetSavings(3, y), c.net[y - 1], 5e-3)
                << "cumulative=" << c.cumulative << " column " << y;
        }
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
            f.switches = FeatureSwitches{};
        }
        EXPECT_EQ(f.a.NetDrivePrice(), offered ? 3800.0 : 5000.0);
    }
}

TEST(Co2Test, FactorFollowsTheChosenSource) {
    const double expected[] = {0.705, 0.419, 0.55, 1.0, 0.705};
    for (int source = 0; source <= 4; ++source) {
        AnalysisFixture f;
        auto s = fanSettings(DefaultCurves::OutletDamper);
        s.Co2Source = source;
        ASSERT_TRUE(f.a.ApplyProjectSettings(s));
        EXPECT_EQ(f.a.Co2Factor(), expected[source]) << source;
        // Point 4 uses 97,839.839 kWh a year.
        EXPECT_NEAR(f.a.PointCo2(3, 4), expected[source] * 97839.839, 1e-3) << source;
    }
}

} // namespace
