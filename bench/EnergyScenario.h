#pragma once
// A 250-system project with varied inputs, and the two workloads the benchmarks
// measure: everything from cold after a settings push, and totals after one edit.

#include "DefaultCurves.h"
#include "FeatureSwitches.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <cstdint>

namespace bench {

class EnergyScenario {
public:
    static constexpr int Systems = TQfnEnergyProjectAnalysis::MaxSystems;

    EnergyScenario() {
        mProject.Create();
        for (int a = 1; a <= 3; ++a) {
            for (int p = 1; p <= 10; ++p) {
                mProject.SetControlCurve(a, 1, p, 96.0 + 0.1 * a);
                mProject.SetControlCurve(a, 3, p,
                                         a == 2 ? DefaultCurves::ThrottlingValve[p - 1]
                                                : DefaultCurves::InletVane[p - 1]);
                mProject.SetControlCurve(a, 4, p, DefaultCurves::OutletDamper[p - 1]);
                mProject.SetControlCurve(a, 5, p, 0.9);
                mProject.SetControlCurve(a, 6, p, 0.8);
            }
        }
        mProject.SetCo2FactorCoal(0.705);
        mProject.SetCo2FactorNaturalGas(0.419);
        mProject.SetCo2FactorOil(0.55);
        mProject.SetIncentiveRebate(500);
        mSystemCount = Systems;
        for (int i = 1; i <= Systems; ++i) {
            vary(*mProject.System(i), i);
        }
        mProject.PushSettings();
    }

    TQfnEnergyProjectAnalysis& project() { return mProject; }

    // (a) A project setting changes, then every system result and every total is read.
    double allFromColdAfterPush() {
        mToggle = !mToggle;
        mProject.SetCo2FactorCoal(mToggle ? 0.705 : 0.706);
        double sink = 0.0;
        for (int i = 1; i <= Systems; ++i) {
            sink += readSystem(*mProject.System(i));
        }
        return sink + readTotals();
    }

    // (b) One input of one system changes, then every total is read again.
    double oneEditThenTotals() {
        mEdited = mEdited % Systems + 1;
        auto& s = *mProject.System(mEdited);
        s.SetUtilityRate(s.UtilityRate() == 0.1f ? 0.11f : 0.1f);
        return readTotals();
    }

    static double readSystem(const TQfnEnergySystemAnalysis& s) {
        double sum = s.AnnualHoursAll() + s.Co2Factor() + s.NetDrivePrice() +
                     s.InstallationCostValue() + s.MotorPowerRebateAmount();
        for (int m = 1; m <= 7; ++m) {
            sum += s.AnnualCost(m) + s.AnnualEnergyAll(m) + s.AnnualCo2All(m) +
                   s.CostSavingsAll(m) + s.EnergySavingsAll(m) + s.Co2SavingsAll(m) +
                   s.DemandReduction(m) + s.DemandSavingsAll(m) + s.DemandRebate(m) +
                   s.TotalAnnualSavingsAll(m) + s.SimplePayback(m);
            for (int p = 1; p <= 10; ++p) {
                sum += s.FlowPercentAt(m, p) + s.TimePercentAt(m, p) + s.OperatingHours(m, p) +
                       s.ShaftPower(m, p) + s.InputPowerAll(m, p) + s.HourlyCost(m, p) +
                       s.PointCost(m, p) + s.PointEnergyAll(m, p) + s.PointCo2All(m, p) +
                       s.PointEnergySavingsAll(m, p);
            }
            for (int y = 1; y <= 7; ++y) {
                sum += s.DriveCostAll(m, y) + s.InstallationCostAll(m, y) + s.TotalCostAll(m, y) +
                       s.NetSavingsAll(m, y) + s.EnergyCostSavingsAll(m, y) +
                       s.DemandChargeSavingsAll(m, y) + s.TotalSavings(m, y) + s.RebatesAll(m, y);
            }
        }
        return sum;
    }

    double readTotals() const {
        const auto& p = mProject;
        double sum = 0.0;
        for (int m = 1; m <= 7; ++m) {
            sum += p.ProjectEnergy(m) + p.ProjectEnergySavings(m) + p.ProjectAnnualSavings(m) +
                   p.ProjectCostSavings(m) + p.ProjectCo2(m) + p.ProjectCo2Savings(m);
            const double payback = p.ProjectPayback(m);
            sum += payback < 1e300 ? payback : 0.0;
            for (int y = 1; y <= 7; ++y) {
                sum += p.ProjectEnergyCostSavings(m, y) + p.ProjectDemandChargeSavings(m, y) +
                       p.ProjectDriveCost(m, y) + p.ProjectInstallationCost(m, y) +
                       p.ProjectIncentive(m, y) + p.ProjectRebates(m, y) +
                       p.ProjectTotalCost(m, y) + p.ProjectNetSavings(m, y);
            }
        }
        return sum;
    }

    // Deterministic variety: applications, controls, sizes, hours, rates and rebates.
    static void vary(TQfnEnergySystem& s, int i) {
        const int application = (i % 7 == 0) ? 2 : (i % 3 == 0 ? 1 : 0);
        s.SetApplicationType(application);
        const int flowType = application == 2 ? 4 : (application == 1 ? (i % 2 ? 0 : 4) : i % 5);
        s.SetFlowType(flowType);
        s.SetNoSpeedControl(flowType == 4);
        s.SetMotorPowerHp(static_cast<float>(5 + (i * 37) % 400));
        s.SetMotorEfficiency(static_cast<float>(88 + i % 8));
        s.SetNumberOfTimesRewound(static_cast<float>(i % 3));
        s.SetMotorEfficiencyLostPerRewind(i % 3 ? 1.0f : 0.0f);
        s.SetHoursPerDay(static_cast<std::uint16_t>(8 + i % 17));
        s.SetDaysPerWeek(static_cast<std::uint16_t>(5 + i % 3));
        s.SetWeeksPerYear(52);
        s.SetHoursSelection(i % 11 == 0 ? 1 : 0);
        s.SetHoursPerYear(static_cast<std::uint16_t>(4000 + i * 13));
        s.SetUtilityRate(0.1f);
        s.SetUtilityAlternateRate(0.06f);
        s.SetIsPeak(1 + i % 10, true);
        s.SetDemandUnit(i % 4 == 0 ? 1 : 0);
        s.SetDemandCharge(static_cast<float>(i % 12));
        s.SetDemandChargeRebate(static_cast<float>(i % 5) * 10.0f);
        s.SetDrivePrice(static_cast<float>(2000 + i * 97));
        s.SetDriveInstallationCost(static_cast<float>(500 + i * 11));
        s.SetMotorPowerRebate(static_cast<float>(i % 4) * 5.0f);
        s.SetMotorPowerRebateInterval(i % 9 == 0 ? 0 : 1);
        s.SetMotorPowerRebatePer(i % 2);
        s.SetNumberOfSystems(static_cast<std::uint16_t>(1 + i % 4));
        for (int p = 1; p <= 10; ++p) {
            s.SetFlowPercent(p, static_cast<std::uint16_t>(110 - 10 * p - (i + p) % 5));
        }
    }

private:
    FeatureSwitches mSwitches = FeatureSwitches::FullVariant();
    int mSystemCount = 0;
    TQfnEnergyProjectAnalysis mProject{mSystemCount, mSwitches};
    bool mToggle = false;
    int mEdited = 0;
};

} // namespace bench
