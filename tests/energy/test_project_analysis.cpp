#include "EnergyTestSupport.h"

using namespace energytest;

namespace {

TEST(ProjectAccessTest, SystemsAndInUseFollowTheSystemCount) {
    ProjectFixture f(4);
    EXPECT_EQ(f.project.System(0), nullptr);
    EXPECT_EQ(f.project.System(251), nullptr);
    EXPECT_NE(f.project.System(250), nullptr);
    EXPECT_TRUE(f.project.IsSystemInUse(4));
    EXPECT_FALSE(f.project.IsSystemInUse(5));
    EXPECT_EQ(f.project.ControlCurve(1, 7, 5), 1.0);
    EXPECT_EQ(f.project.ControlCurve(4, 1, 1), 0.0);
}

TEST(ProjectTotalsTest, NoSystemsInUse) {
    ProjectFixture f(2);
    f.systemCount = 0;
    EXPECT_FALSE(f.project.PushSettings());
    EXPECT_EQ(f.project.ProjectEnergy(3), 0.0);
    EXPECT_EQ(f.project.ProjectTotalCost(3, 2), 0.0);
    EXPECT_EQ(f.project.ProjectPayback(3), kNever);
}

TEST(ProjectTotalsTest, TotalsSumTheUnitsOfEverySystemInUse) {
    ProjectFixture f(3);
    f.system(2).SetNumberOfSystems(4);
    f.project.System(4)->SetMotorPowerHp(500); // not in use: takes no part
    double energy = 0, savings = 0, co2 = 0, net = 0, cost = 0;
    for (int k = 1; k <= 3; ++k) {
        const auto& s = f.system(k);
        energy += s.AnnualEnergyAll(3);
        savings += s.CostSavingsAll(3);
        co2 += s.Co2SavingsAll(3);
        net += s.NetSavingsAll(3, 4);
        cost += s.TotalCostAll(3, 2);
    }
    EXPECT_EQ(f.project.ProjectEnergy(3), energy);
    EXPECT_EQ(f.project.ProjectCostSavings(3), savings);
    EXPECT_EQ(f.project.ProjectCo2Savings(3), co2);
    EXPECT_EQ(f.project.ProjectNetSavings(3, 4), net);
    EXPECT_EQ(f.project.ProjectTotalCost(3, 2), cost);
    EXPECT_EQ(f.project.ProjectPayback(3), cost / savings);
    // 20 hp, 4 x 40 hp and 60 hp make 2.4 times the 100 hp fan worked by hand in the
    // savings tests: 2.4 x 500,259.526 kWh and 2.4 x 34,867.966 saved a year; six drives
    // at 3,000 pay back in 18,000 / 83,683.117 = 0.215097 years.
    EXPECT_NEAR(energy, 1200622.863, 1e-3);
    EXPECT_NEAR(savings, 83683.117, 1e-3);
    EXPECT_NEAR(f.project.ProjectPayback(3), 0.215097, 1e-6);
}

// Every total read first on a fresh project, before any system figure was asked for:
// each must come from its own system figure, computed on demand.
TEST(ProjectTotalsTest, EachTotalSumsItsOwnSystemFigure) {
    using Analysis = TQfnEnergySystemAnalysis;
    using Project = TQfnEnergyProjectAnalysis;
    struct Case {
        const char* name;
        double (Project::*total)(int, int) const;
        double (Analysis::*figure)(int, int) const;
    } const yearly[] = {
        {"energy cost savings", &Project::ProjectEnergyCostSavings,
         &Analysis::EnergyCostSavingsAll},
        {"demand charge savings", &Project::ProjectDemandChargeSavings,
         &Analysis::DemandChargeSavingsAll},
        {"drive cost", &Project::ProjectDriveCost, &Analysis::DriveCostAll},
        {"installation cost", &Project::ProjectInstallationCost, &Analysis::InstallationCostAll},
        {"total cost", &Project::ProjectTotalCost, &Analysis::TotalCostAll},
        {"rebates", &Project::ProjectRebates, &Analysis::RebatesAll},
        {"net savings", &Project::ProjectNetSavings, &Analysis::NetSavingsAll},
    };
    struct RowCase {
        const char* name;
        double (Project::*total)(int) const;
        double (Analysis::*figure)(int) const;
    } const perRow[] = {
        {"energy", &Project::ProjectEnergy, &Analysis::AnnualEnergyAll},
        {"energy savings", &Project::ProjectEnergySavings, &Analysis::EnergySavingsAll},
        {"annual savings", &Project::ProjectAnnualSavings, &Analysis::TotalAnnualSavingsAll},
        {"cost savings", &Project::ProjectCostSavings, &Analysis::CostSavingsAll},
        {"CO2", &Project::ProjectCo2, &Analysis::AnnualCo2All},
        {"CO2 savings", &Project::ProjectCo2Savings, &Analysis::Co2SavingsAll},
    };
    const auto setUp = [](ProjectFixture& f) {
        for (int k = 1; k <= 3; ++k) {
            auto& s = f.system(k);
            s.SetNumberOfSystems(static_cast<std::uint16_t>(k));
            s.SetDriveInstallationCost(static_cast<float>(500 * k));
            s.SetDemandCharge(static_cast<float>(4 + k));
            s.SetDemandChargeRebate(30);
            s.SetMotorPowerRebate(static_cast<float>(5 * k));
        }
    };
    for (const auto& c : perRow) {
        ProjectFixture f(3);
        setUp(f);
        double totals[7];
        for (int m = 1; m <= 7; ++m) {
            totals[m - 1] = (f.project.*c.total)(m);
        }
        for (int m = 1; m <= 7; ++m) {
            double sum = 0.0;
            for (int k = 1; k <= 3; ++k) {
                sum += (f.system(k).*c.figure)(m);
            }
            EXPECT_EQ(totals[m - 1], sum) << c.name << " row " << m;
        }
        EXPECT_NE(totals[2], 0.0) << c.name;
    }
    for (const auto& c : yearly) {
        ProjectFixture f(3);
        setUp(f);
        double totals[7][7];
        for (int m = 1; m <= 7; ++m) {
            for (int y = 1; y <= 7; ++y) {
                totals[m - 1][y - 1] = (f.project.*c.total)(m, y);
            }
        }
        for (int m = 1; m <= 7; ++m) {
            for (int y = 1; y <= 7; ++y) {
                double sum = 0.0;
                for (int k = 1; k <= 3; ++k) {
                    sum += (f.system(k).*c.figure)(m, y);
                }
                EXPECT_EQ(totals[m - 1][y - 1], sum) << c.name << " row " << m << " column " << y;
            }
        }
        EXPECT_NE(totals[2][1], 0.0) << c.name;
    }
}

// Totals are kept as running sums; edits and count changes must give the same
// in-order sums as a fresh computation.
TEST(ProjectTotalsTest, TotalsFollowEditsAndCountChanges) {
    ProjectFixture f(3);
    const auto expectInOrderSums = [&](const char* step) {
        double energy = 0, net = 0;
        for (int k = 1; k <= f.systemCount; ++k) {
            energy += f.system(k).AnnualEnergyAll(3);
            net += f.system(k).NetSavingsAll(3, 5);
        }
        EXPECT_EQ(f.project.ProjectEnergy(3), energy) << step;
        EXPECT_EQ(f.project.ProjectNetSavings(3, 5), net) << step;
    };
    expectInOrderSums("fresh");
    f.system(2).SetMotorEfficiency(91);
    expectInOrderSums("system 2 edited");
    f.systemCount = 2;
    expectInOrderSums("count down to 2");
    f.system(3).SetMotorPowerHp(75); // outside the project now
    f.system(1).SetNumberOfSystems(2);
    f.systemCount = 3;
    expectInOrderSums("system 1 and 3 edited, count back to 3");
    f.systemCount = 0;
    expectInOrderSums("no systems");
}

TEST(ProjectIncentiveTest, IncentiveByIntervalAndAccumulation) {
    struct Case {
        std::int16_t interval;
        bool cumulative;
        double incentive[7]; // ProjectIncentive per column
        double netExtra[7];  // what the incentive adds to the systems' net savings
    } const cases[] = {
        {1, true, {100, 100, 0, 0, 0, 0, 100}, {100, 100, 100, 100, 100, 100, 100}},
        {1, false, {100, 100, 0, 0, 0, 0, 100}, {100, 100, 0, 0, 0, 0, 100}},
        {0, true, {0, 100, 100, 100, 100, 100, 500}, {0, 100, 200, 300, 400, 500, 500}},
        {0, false, {0, 100, 100, 100, 100, 100, 500}, {0, 100, 100, 100, 100, 100, 500}},
    };
    for (const auto& c : cases) {
        ProjectFixture f(2);
        f.project.SetCumulativePayback(c.cumulative);
        f.project.SetIncentiveRebate(100);
        f.project.SetIncentiveRebateInterval(c.interval);
        for (int y = 1; y <= 7; ++y) {
            const double systems =
                f.system(1).NetSavingsAll(3, y) + f.system(2).NetSavingsAll(3, y);
            EXPECT_EQ(f.project.ProjectIncentive(3, y), c.incentive[y - 1]);
            EXPECT_NEAR(f.project.ProjectNetSavings(3, y), systems + c.netExtra[y - 1], 1e-6)
                << "interval " << c.interval << " cumulative " << c.cumulative << " column " << y;
            EXPECT_NEAR(f.project.ProjectRebates(3, y),
                        f.system(1).RebatesAll(3, y) + f.system(2).RebatesAll(3, y) +
                            c.incentive[y - 1],
                        1e-9);
        }
    }
}

TEST(ProjectIncentiveTest, ChangingTheIncentiveKeepsSystemResults) {
    ProjectFixture f(2);
    (void)f.project.ProjectNetSavings(3, 2);
    ASSERT_TRUE(f.system(1).IsResultValid(27));
    f.project.SetIncentiveRebate(250);
    f.project.SetIncentiveRebate(-1); // refused
    EXPECT_EQ(f.project.IncentiveRebate(), 250.0f);
    EXPECT_TRUE(f.system(1).IsResultValid(27));
    EXPECT_FALSE(f.project.IsResultValid(10));
    EXPECT_NEAR(f.project.ProjectNetSavings(3, 2),
                f.system(1).NetSavingsAll(3, 2) + f.system(2).NetSavingsAll(3, 2) + 250, 1e-6);
}

TEST(ProjectPaybackTest, AnyYearlyMotorRebateMakesTheProjectYearly) {
    ProjectFixture f(2);
    f.system(1).SetMotorPowerRebate(10);
    f.system(2).SetMotorPowerRebateInterval(0);
    f.system(2).SetMotorPowerRebate(10);
    // Year 1 rebates: 10 x 20 hp once and 10 x 40 hp yearly; savings 0.6 x 34,867.966 (60 hp
    // of the 100 hp fan worked in the savings tests); two drives at 3,000.
    EXPECT_NEAR(f.project.ProjectRebates(3, 2), 600.0, 1e-9);
    EXPECT_NEAR(f.project.ProjectPayback(3), 6000 / (600 + 20920.7794), 1e-6);
    EXPECT_EQ(f.project.ProjectPayback(1), kNever);
}

TEST(ProjectPushTest, FlowTypeChangePushesToThatSystemOnly) {
    ProjectFixture f(5);
    for (int k = 1; k <= 5; ++k) {
        (void)f.system(k).AnnualEnergy(3);
    }
    f.system(3).SetFlowType(0); // inlet vane
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(f.system(k).IsResultValid(10), k != 3) << "system " << k;
    }
    EXPECT_EQ(f.system(3).ControlCurve(3, 6), DefaultCurves::InletVane[5]);
    EXPECT_EQ(f.system(2).ControlCurve(3, 6), DefaultCurves::OutletDamper[5]);
}

TEST(ProjectPushTest, ApplicationChangeTakesThatApplicationsCurves) {
    ProjectFixture f(1);
    f.system(1).SetFlowType(0);
    f.system(1).SetApplicationType(1); // pump: slot 3 is the throttling valve
    EXPECT_EQ(f.system(1).ControlCurve(3, 8), DefaultCurves::ThrottlingValve[7]);
}

TEST(ProjectPushTest, SettingsReachEverySystemInUse) {
    ProjectFixture f(3);
    for (int k = 1; k <= 4; ++k) {
        (void)f.project.System(k)->AnnualCo2(3);
    }
    f.project.SetKwPerKva(0);
    f.project.SetKwPerKva(-1);
    EXPECT_EQ(f.project.KwPerKva(), 0.98);
    EXPECT_TRUE(f.system(1).IsResultValid(30));

    f.project.SetKwPerKva(0.95);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(f.system(k).KwPerKva(), 0.95) << k;
        EXPECT_FALSE(f.system(k).IsResultValid(30)) << k;
    }
    EXPECT_NE(f.project.System(4)->KwPerKva(), 0.95);
    EXPECT_TRUE(f.project.System(4)->IsResultValid(30));

    f.project.SetCo2Source(1);
    EXPECT_EQ(f.system(2).Co2Factor(), 0.419);
    f.project.SetPowerInKw(true);
    EXPECT_TRUE(f.system(3).PowerInKw());
}

TEST(ProjectPushTest, PushStopsAtASystemWithAnUnknownType) {
    ProjectFixture f(3);
    f.project.SetCo2Source(2);
    f.systemCount = 0; // park the systems while one is given a bad type
    f.system(2).SetFlowType(9);
    f.systemCount = 3;
    EXPECT_FALSE(f.project.PushSettingsTo(2));
    f.project.SetCo2Source(3);
    EXPECT_EQ(f.system(1).Co2Source(), 3);
    EXPECT_EQ(f.system(2).Co2Source(), 2);
    EXPECT_EQ(f.system(3).Co2Source(), 2) << "systems after the failure keep their settings";
}

TEST(ProjectCurveTest, SlotTwoCannotBeSetOrCopied) {
    ProjectFixture f(1);
    f.project.SetControlCurve(1, 2, 1, 0.5);
    EXPECT_EQ(f.project.ControlCurve(1, 2, 1), 0.0);
    EXPECT_TRUE(f.project.CopyControlCurve(2, 2, 1));
    EXPECT_EQ(f.project.ControlCurve(2, 2, 1), 0.0);
    EXPECT_FALSE(f.project.CopyControlCurve(4, 3, 1));
    EXPECT_FALSE(f.project.CopyControlCurve(2, 8, 1));
}

TEST(ProjectCurveTest, CopyControlCurveCopiesTenPoints) {
    ProjectFixture f(1);
    f.project.SetControlCurve(1, 5, 4, 0.5);
    EXPECT_TRUE(f.project.CopyControlCurve(2, 5, 1));
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(f.project.ControlCurve(2, 5, p), f.project.ControlCurve(1, 5, p)) << p;
    }
    EXPECT_TRUE(f.project.CopyControlCurve(1, 5, 1));
}

TEST(ProjectInvalidationTest, SystemChangeDropsTheTotals) {
    ProjectFixture f(2);
    const double before = f.project.ProjectEnergy(3);
    EXPECT_TRUE(f.project.IsResultValid(0));
    f.system(2).SetMotorRpm(1780);
    EXPECT_TRUE(f.project.IsResultValid(0));
    f.system(2).SetMotorEfficiency(90);
    EXPECT_FALSE(f.project.IsResultValid(0));
    EXPECT_GT(f.project.ProjectEnergy(3), before);
}

} // namespace
