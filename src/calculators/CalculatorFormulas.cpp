/*
 * Implements the calculator formulas over plain doubles, each result passing through finite() so
 * that infinities and NaNs come back empty. The English functions apply the trade formulas
 * directly, picking a per-unit divisor from a table indexed by the pressure-unit enum. Each Metric
 * function scales its inputs into English units with the constants below, calls the matching
 * English function, then converts the horsepower or pound-feet result to kilowatts or
 * newton-metres. An empty English result stays empty through that conversion. The Correction
 * functions are separate and only return a replacement value plus a changed flag; applying them
 * before a formula is the caller's job.
 */
#include "CalculatorFormulas.h"

#include "QfnUnitConversion.h"

#include <array>
#include <cmath>

namespace CalculatorFormulas {

namespace {

// Divisors of the horsepower formulas, by pressure unit.
constexpr std::array<double, 3> kFanDivisor = {33000.0, 229.0, 6356.0};
// Indexed by PumpPressureUnit: feet of water, then PSI.
constexpr std::array<double, 2> kPumpDivisor = {3960.0, 1713.0};
constexpr double kTorqueSpeedConstant = 5252.0; // hp = lb·ft × rpm ÷ 5252
constexpr double kFootPoundsPerMinutePerHp = 33000.0;
// Three-phase results use this rounded root of three, so they differ slightly from results
// computed with the exact value.
constexpr double kSqrt3 = 1.732;
constexpr double kWattsPerHp = 746.0;
constexpr double kWattsPerKw = 1000.0;

// Metric to the English units of the formulas.
constexpr double kCfmPerM3PerMin = 35.314666721;
constexpr double kGpmPerM3PerMin = 264.179434502;
// Indexed by MetricPressureUnit (cm of water, Pa, kPa, mbar), like the feet-of-water table below;
// e.g. 10 cm wg × 0.3937 gives 3.94 in. wg.
constexpr std::array<double, 4> kInchesOfWaterPer = {0.393700787, 0.004014736, 4.014735773,
                                                     0.401473577};
constexpr std::array<double, 4> kFeetOfWaterPer = {0.032808399, 0.000334561, 0.334561, 0.033456131};
constexpr double kLbFtPerNm = 0.737562149;
constexpr double kNmPerLbFt = 1.355817948;
constexpr double kLbsPerN = 0.224808943;
constexpr double kFeetPerMeter = 3.280839895;

// ClampEfficiency keeps efficiencies and power factors at no less than this, which also keeps them
// off zero where they divide.
constexpr double kMinEfficiency = 0.1;
constexpr double kMaxEfficiency = 1.0;
// Cap used when rounding an odd pole count up would reach 100 or more.
constexpr double kMaxPoles = 98.0;

// Turns a division by zero, an overflow or a NaN operand into an empty result instead of a value
// that would print as inf or nan.
Result finite(double x) {
    return std::isfinite(x) ? Result{x} : std::nullopt;
}

// The enum value is used directly as the table index, so each table's order must follow its enum's
// order.
template <typename Enum, std::size_t N> double pick(const std::array<double, N>& table, Enum unit) {
    return table[static_cast<std::size_t>(unit)];
}

// Empty in, empty out; otherwise the conversion goes through QfnUnitConversion with the entry
// power kind and is checked for finiteness again.
Result hpToKw(Result hp) {
    if (!hp) {
        return std::nullopt;
    }
    return finite(QfnUnitConversion::HpToKw(QfnUnitConversion::kEntryPowerKind, *hp));
}

Result lbFtToNm(Result lbFt) {
    if (!lbFt) {
        return std::nullopt;
    }
    return finite(*lbFt * kNmPerLbFt);
}

} // namespace

// With 1000 CFM, 10 in. wg (divisor 6356) and efficiency 0.95: 10000 ÷ (0.95 × 6356) = 1.66 hp.
// Zero efficiency gives an empty result.
Result FanHp(double flowCfm, double pressure, FanPressureUnit unit, double efficiency) {
    return finite(flowCfm * pressure / (efficiency * pick(kFanDivisor, unit)));
}

Result PumpHp(double flowGpm, double pressure, PumpPressureUnit unit, double specificGravity,
              double efficiency) {
    return finite(flowGpm * pressure * specificGravity / (efficiency * pick(kPumpDivisor, unit)));
}

// E.g. 100 lb·ft at 1750 rpm: 175000 ÷ 5252 = 33.32 hp.
Result RotatingHp(double torqueLbFt, double rpm) {
    return finite(torqueLbFt * rpm / kTorqueSpeedConstant);
}

Result LinearHp(double forceLbs, double velocityFtPerMin) {
    return finite(forceLbs * velocityFtPerMin / kFootPoundsPerMinutePerHp);
}

Result TorqueFromPower(double hp, double rpm) {
    return finite(hp * kTorqueSpeedConstant / rpm);
}

Result TorqueFromForce(double forceLbs, double radiusFt) {
    return finite(forceLbs * radiusFt);
}

// Breakdown torque is counted twice: once in the mean with full load and once on its own. E.g.
// 100, 250, 200: (175 + 250 + 200) ÷ 3 = 208.33.
Result AverageAccelerationTorque(double fullLoad, double breakdown, double lockedRotor) {
    return finite(((fullLoad + breakdown) / 2.0 + breakdown + lockedRotor) / 3.0);
}

// E.g. 60 Hz with 4 poles: 7200 ÷ 4 = 1800 rpm; zero poles gives an empty result.
Result SynchronousSpeed(double frequencyHz, double poles) {
    return finite(frequencyHz * 120.0 / poles);
}

// E.g. 1800 and 1750: 50 ÷ 1800 × 100 = 2.78 %. Equal speeds give 0 %, and two zeros give 0 ÷ 0,
// so the result is empty without the flag.
SlipResult Slip(double synchronousRpm, double fullLoadRpm) {
    if (synchronousRpm < fullLoadRpm) {
        return {std::nullopt, true};
    }
    return {finite((synchronousRpm - fullLoadRpm) / synchronousRpm * 100.0), false};
}

Result Resistance(double volts, double amps) {
    return finite(volts / amps);
}

Result Current(double volts, double ohms) {
    return finite(volts / ohms);
}

Result Voltage(double amps, double ohms) {
    return finite(amps * ohms);
}

// The quantity chooses which formula applies; kw enters only the three that solve for something
// other than power. E.g. Amperes with 10 kW, 460 V, efficiency 0.85 and power factor 0.8: 10000 ÷
// 541.77 = 18.46 A. VoltAmperes uses only volts and amps.
Result ThreePhase(ThreePhaseQuantity quantity, double volts, double amps, double kw,
                  double powerFactor, double efficiency) {
    const double watts = kw * kWattsPerKw;
    switch (quantity) {
    case ThreePhaseQuantity::Amperes:
        return finite(watts / (kSqrt3 * volts * efficiency * powerFactor));
    case ThreePhaseQuantity::Efficiency:
        return finite(watts / (kSqrt3 * volts * amps * powerFactor));
    case ThreePhaseQuantity::PowerFactor:
        return finite(watts / (kSqrt3 * volts * amps * efficiency));
    case ThreePhaseQuantity::Horsepower:
        return finite(kSqrt3 * volts * amps * efficiency * powerFactor / kWattsPerHp);
    case ThreePhaseQuantity::Kilowatts:
        return finite(kSqrt3 * volts * amps * efficiency * powerFactor / kWattsPerKw);
    case ThreePhaseQuantity::VoltAmperes:
        return finite(kSqrt3 * volts * amps / kWattsPerKw);
    }
    // Reached only for a value outside the enum.
    return std::nullopt;
}

// Only the inches-of-water divisor is used, because the pressure is first converted to that unit;
// PumpKw does the same with feet of water.
Result FanKw(double flowM3PerMin, double pressure, MetricPressureUnit unit, double efficiency) {
    return hpToKw(FanHp(flowM3PerMin * kCfmPerM3PerMin, pressure * pick(kInchesOfWaterPer, unit),
                        FanPressureUnit::InchesOfWater, efficiency));
}

Result PumpKw(double flowM3PerMin, double pressure, MetricPressureUnit unit, double specificGravity,
              double efficiency) {
    return hpToKw(PumpHp(flowM3PerMin * kGpmPerM3PerMin, pressure * pick(kFeetOfWaterPer, unit),
                         PumpPressureUnit::FeetOfWater, specificGravity, efficiency));
}

Result RotatingKw(double torqueNm, double rpm) {
    return hpToKw(RotatingHp(torqueNm * kLbFtPerNm, rpm));
}

Result LinearKw(double forceN, double velocityMPerMin) {
    return hpToKw(LinearHp(forceN * kLbsPerN, velocityMPerMin * kFeetPerMeter));
}

Result TorqueNmFromPower(double kw, double rpm) {
    // Unlike the displayed powers (0.746), torque from power uses the motor factor 0.7457.
    return lbFtToNm(
        TorqueFromPower(QfnUnitConversion::KwToHp(QfnUnitConversion::kInputPowerKind, kw), rpm));
}

Result TorqueNmFromForce(double forceN, double radiusM) {
    return lbFtToNm(TorqueFromForce(forceN * kLbsPerN, radiusM * kFeetPerMeter));
}

Result AverageAccelerationTorqueNm(double fullLoadNm, double breakdownNm, double lockedRotorNm) {
    return lbFtToNm(AverageAccelerationTorque(fullLoadNm * kLbFtPerNm, breakdownNm * kLbFtPerNm,
                                              lockedRotorNm * kLbFtPerNm));
}

// The negated comparison sends NaN to the minimum as well. E.g. 0.05 becomes 0.1 and 1.2 becomes
// 1.0, both with changed set.
Correction ClampEfficiency(double value) {
    if (!(value >= kMinEfficiency)) { // NaN included
        return {kMinEfficiency, true};
    }
    if (value > kMaxEfficiency) {
        return {kMaxEfficiency, true};
    }
    return {value, false};
}

// NaN fails the comparison too, so it also becomes 1.
Correction CorrectSpeed(double value) {
    return value > 0.0 ? Correction{value, false} : Correction{1.0, true};
}

// A value nearest an even count is returned as entered, not rounded: 4.4 stays 4.4, and 2.5 stays
// because it ties down to 2. 3.4 is nearest 3, so it becomes 4. Values of 1 or less, and NaN,
// become 2.
Correction CorrectPoles(double value) {
    if (!(value > 1.0)) {
        return {2.0, true};
    }
    // Ties to even, as the default rounding mode does.
    const double nearest = std::nearbyint(value);
    if (std::fmod(nearest, 2.0) == 0.0) {
        return {value, false};
    }
    const double next = nearest + 1.0;
    // E.g. 99 rounds to 99, then 100 hits the cap and becomes 98; infinity also ends at 98,
    // because fmod of infinity is NaN.
    return {next >= 100.0 ? kMaxPoles : next, true};
}

} // namespace CalculatorFormulas
