/*
 * Returns a default motor efficiency in percent for a rated horsepower: the figure of the first
 * size class whose upper bound is at least the rating (10 hp gives 91.5), 95.8 above 200 hp, and 0
 * while the DefaultMotorData switch is off.
 */
#include "DefaultCurves.h"

#include "FeatureSwitches.h"

#include <array>
#include <utility>

namespace {

// Upper bound of each motor size class (hp) and its efficiency (%).
constexpr std::array<std::pair<double, double>, 5> kMotorClasses{{
    {5.0, 87.9},
    {15.0, 91.5},
    {40.0, 93.6},
    {100.0, 94.5},
    {200.0, 95.2},
}};
constexpr double kLargestMotorEfficiency = 95.8;

} // namespace

double DefaultMotorEfficiency(double horsepower, const FeatureSwitches& switches) {
    if (switches.IsSwitchOff(FeatureSwitch::DefaultMotorData)) {
        return 0.0;
    }
    for (const auto& [limit, efficiency] : kMotorClasses) {
        if (horsepower <= limit) {
            return efficiency;
        }
    }
    return kLargestMotorEfficiency;
}

double DefaultMotorEfficiency(double horsepower) {
    return DefaultMotorEfficiency(horsepower, ProgramSwitches());
}
