#include "MotorDefaults.h"

#include "QfnDefaultCurves.h"
#include "QfnUnitConversion.h"

#include <algorithm>

namespace {

struct VoltageFactor {
    int volts;
    double factor;
};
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
    return a.amps + (horsepower - a.horsepower) * (b.amps - a.amps) / (b.horsepower - a.horsepower);
}

} // namespace

double fullLoadAmpsAt460V(double horsepower) {
    const auto& t = FullLoadAmpsTable;
    // The first row at or above the power; the segment that ends there holds the power.
    const auto above = std::find_if(t.begin(), t.end(), [horsepower](const FullLoadAmpsRow& r) {
        return r.horsepower >= horsepower;
    });
    if (above == t.end()) {
        // Beyond the table the current grows with the power, as it does along the last rows.
        return t.back().amps * horsepower / t.back().horsepower;
    }
    if (above->horsepower == horsepower) {
        return above->amps;
    }
    if (above == t.begin()) {
        return along(t[0], t[1], horsepower);
    }
    return along(*(above - 1), *above, horsepower);
}

double voltageFactor(int volts) {
    for (const VoltageFactor& v : kVoltageFactors) {
        if (v.volts == volts) {
            return v.factor;
        }
    }
    return 1.0;
}

std::optional<DerivedMotorValues> deriveMotorValues(double power, bool powerInKw, int volts,
                                                    const TQfnFeatureSwitches& switches) {
    if (switches.IsSwitchOff(FeatureSwitch::DefaultMotorData)) {
        return std::nullopt;
    }
    const double horsepower =
        powerInKw ? QfnUnitConversion::KwToHp(QfnUnitConversion::kEntryPowerKind, power) : power;
    return DerivedMotorValues{DefaultMotorEfficiency(horsepower, switches),
                              fullLoadAmpsAt460V(horsepower) * voltageFactor(volts)};
}
