#pragma once
// Shared set-up for the energy tests: a ready project with the default curves and
// factors the setup would load, and standalone analyses with pushed settings.

#include "DefaultCurves.h"
#include "FeatureSwitches.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "TestSwitches.h"

#include <gtest/gtest.h>

namespace energytest {

constexpr double kNever = std::numeric_limits<double>::infinity();

using testsupport::standardSwitches;

// Settings as the project pushes them for a fan with the given curve in row 3.
inline ProjectSettings fanSettings(const DefaultCurves::Curve& existing) {
    ProjectSettings s;
    s.Co2Source = 0;
    s.Co2FactorUserDefined = 1.0;
    s.Co2FactorCoal = 0.705;
    s.Co2FactorNaturalGas = 0.419;
    s.Co2FactorOil = 0.55;
    s.KwPerKva = 0.98;
    s.CumulativePayback = true;
    s.PowerInKw = false;
    s.Curves[0].fill(DefaultCurves::DriveEfficiencyPercent);
    s.Curves[2] = existing;
    return s;
}

// A ready analysis with the standard new-system defaults and a 24 x 7 x 52 year.
struct AnalysisFixture {
    FeatureSwitches switches = standardSwitches();
    TQfnEnergySystemAnalysis a;

    explicit AnalysisFixture(const DefaultCurves::Curve& existing = DefaultCurves::OutletDamper) {
        a.UseSwitches(switches);
        EXPECT_TRUE(a.Create());
        a.ApplyDefaults();
        a.SetHoursPerDay(24);
        a.SetDaysPerWeek(7);
        a.SetWeeksPerYear(52);
        a.SetMotorPowerHp(100);
        a.SetMotorEfficiency(95);
        a.SetUtilityRate(0.1f);
        a.SetFlowType(1);
        EXPECT_TRUE(a.ApplyProjectSettings(fanSettings(existing)));
    }
};

// A project of `count` systems, curves and factors loaded as the setup does at start.
struct ProjectFixture {
    FeatureSwitches switches = standardSwitches();
    int systemCount = 0;
    TQfnEnergyProjectAnalysis project{systemCount, switches};

    explicit ProjectFixture(int count = 1) {
        EXPECT_TRUE(project.Create());
        for (int a = 1; a <= 3; ++a) {
            for (int p = 1; p <= 10; ++p) {
                project.SetControlCurve(a, 1, p, DefaultCurves::DriveEfficiencyPercent);
                project.SetControlCurve(a, 3, p,
                                        a == 2 ? DefaultCurves::ThrottlingValve[p - 1]
                                               : DefaultCurves::InletVane[p - 1]);
                project.SetControlCurve(a, 4, p, DefaultCurves::OutletDamper[p - 1]);
                project.SetControlCurve(a, 5, p, DefaultCurves::Custom[p - 1]);
                project.SetControlCurve(a, 6, p, DefaultCurves::Custom[p - 1]);
            }
        }
        project.SetCo2FactorCoal(0.705);
        project.SetCo2FactorNaturalGas(0.419);
        project.SetCo2FactorOil(0.55);
        systemCount = count;
        for (int i = 1; i <= count; ++i) {
            TQfnEnergySystemAnalysis& s = system(i);
            s.SetHoursPerDay(24);
            s.SetDaysPerWeek(7);
            s.SetWeeksPerYear(52);
            s.SetMotorPowerHp(static_cast<float>(20 * i));
            s.SetMotorEfficiency(95);
            s.SetUtilityRate(0.1f);
            s.SetDrivePrice(3000);
            s.SetFlowType(1);
        }
        EXPECT_TRUE(project.PushSettings());
    }

    TQfnEnergySystemAnalysis& system(int i) { return *project.System(i); }
};

} // namespace energytest
