/*
 * Derives a motor's default efficiency and full-load amps from its power: the power is brought to
 * hp, and the amps come from the 460 V table, scaled by the factor of the chosen voltage.
 */
#include "MotorDefaults.h"

#include "DefaultCurves.h"
#include "QfnUnitConversion.h"

#include <algorithm>

namespace {

struct VoltageFactor {
    int volts;
    double factor;
};
// Factors relative to 460 V: 10 hp at 230 V gives 14 A × 2.0 = 28 A.
constexpr std::array<VoltageFactor, 9> kVoltageFactors{{
    {208, 2.2},
    {230, 2.0},
    {240, 1.92},
    {380, 1.21052},
    {400, 1.15},
    {415, 1.1057},
    {460, 1.0},
    {480, 0.96},
    {575, 0.8},
}};

double along(const FullLoadAmpsRow& a, const FullLoadAmpsRow& b, double horsepower) {
    // The straight line through rows a and b, evaluated at the power, also outside the segment.
    return a.amps + (horsepower - a.horsepower) * (b.amps - a.amps) / (b.horsepower - a.horsepower);
}

} // namespace

std::optional<double> fullLoadAmpsAt460V(double horsepower) {
    const auto& t = FullLoadAmpsTable;
    const auto at = std::find_if(t.begin(), t.end(), [horsepower](const FullLoadAmpsRow& r) {
        return r.horsepower == horsepower;
    });
    if (at != t.end()) {
        return at->amps;
    }
    const auto above = std::find_if(t.begin(), t.end(), [horsepower](const FullLoadAmpsRow& r) {
        return r.horsepower > horsepower;
    });
    if (above == t.end()) {
        return std::nullopt;
    }
    // Between 450 and 500 hp, the 500 hp row's 590 A is returned as it stands.
    if (above + 1 == t.end()) {
        return above->amps;
    }
    // For 12 hp the first row above is 15 hp (21 A) and the next is 20 hp (27 A), so 21 + (12 −
    // 15) × 6 / 5 = 17.4 A.
    return along(*above, *(above + 1), horsepower);
}

double voltageFactor(int volts) {
    for (const VoltageFactor& v : kVoltageFactors) {
        if (v.volts == volts) {
            return v.factor;
        }
    }
    // A voltage not in the table, such as 220, keeps the 460 V amps.
    return 1.0;
}

std::optional<DerivedMotorValues> deriveMotorValues(double power, bool powerInKw, int volts,
                                                    const FeatureSwitches& switches) {
    if (switches.IsSwitchOff(FeatureSwitch::DefaultMotorData)) {
        return std::nullopt;
    }
    const double horsepower =
        powerInKw ? QfnUnitConversion::KwToHp(QfnUnitConversion::kEntryPowerKind, power) : power;
    DerivedMotorValues derived{DefaultMotorEfficiency(horsepower, switches), std::nullopt};
    if (const std::optional<double> amps = fullLoadAmpsAt460V(horsepower)) {
        derived.fullLoadAmps = *amps * voltageFactor(volts);
    }
    return derived;
}
