#pragma once
// The fan, pump, motor, torque and electrical formulas of the two calculator windows, as
// plain functions over doubles. English formulas work in the trade's US units; the Metric
// ones convert their inputs to those units, apply the English formula and convert back.
// A result is empty whenever it is not a finite number (a division by zero, an invalid
// operation or an overflow), so no caller ever shows "inf" or "nan".

#include <optional>

namespace CalculatorFormulas {

using Result = std::optional<double>;

// Item order of the unit lists: the list index is the enum value.
enum class FanPressureUnit { PoundsPerSquareFoot, PoundsPerSquareInch, InchesOfWater };
enum class PumpPressureUnit { FeetOfWater, PoundsPerSquareInch };
enum class MetricPressureUnit { CentimetersOfWater, Pascal, Kilopascal, Millibar };
enum class ThreePhaseQuantity {
    Amperes,
    Efficiency,
    PowerFactor,
    Horsepower,
    Kilowatts,
    VoltAmperes
};

// --- English units ---

Result FanHp(double flowCfm, double pressure, FanPressureUnit unit, double efficiency);
Result PumpHp(double flowGpm, double pressure, PumpPressureUnit unit, double specificGravity,
              double efficiency);
Result RotatingHp(double torqueLbFt, double rpm);
Result LinearHp(double forceLbs, double velocityFtPerMin);
Result TorqueFromPower(double hp, double rpm);
Result TorqueFromForce(double forceLbs, double radiusFt);
Result AverageAccelerationTorque(double fullLoad, double breakdown, double lockedRotor);
Result SynchronousSpeed(double frequencyHz, double poles);

struct SlipResult {
    Result percent;
    // The motor cannot run above its synchronous speed: the user has to be told.
    bool fullLoadAboveSynchronous = false;
};
SlipResult Slip(double synchronousRpm, double fullLoadRpm);

Result Resistance(double volts, double amps);
Result Current(double volts, double ohms);
Result Voltage(double amps, double ohms);
// kw is the power the quantity does not compute; efficiency and power factor are fractions.
Result ThreePhase(ThreePhaseQuantity quantity, double volts, double amps, double kw,
                  double powerFactor, double efficiency);

// --- Metric units ---

Result FanKw(double flowM3PerMin, double pressure, MetricPressureUnit unit, double efficiency);
Result PumpKw(double flowM3PerMin, double pressure, MetricPressureUnit unit, double specificGravity,
              double efficiency);
Result RotatingKw(double torqueNm, double rpm);
Result LinearKw(double forceN, double velocityMPerMin);
Result TorqueNmFromPower(double kw, double rpm);
Result TorqueNmFromForce(double forceN, double radiusM);
Result AverageAccelerationTorqueNm(double fullLoadNm, double breakdownNm, double lockedRotorNm);

// --- Input corrections: the value to use and whether it differs from the one entered ---

struct Correction {
    double value;
    bool changed;
};
// Efficiencies and power factors: 0.1 .. 1.
Correction ClampEfficiency(double value);
// A divisor speed: anything not above 0 becomes 1.
Correction CorrectSpeed(double value);
// Motors have an even pole count: at least 2; a value nearest an odd count goes up to the
// next even one (98 at most); a value nearest an even count is used as entered.
Correction CorrectPoles(double value);

} // namespace CalculatorFormulas
