#pragma once
// Built-in knowledge of the model: default control curves (one value per duty-cycle
// point, point 1 = 100 % flow down to point 10 = 10 %) and default motor efficiency.

#include <array>

class FeatureSwitches;

namespace DefaultCurves {

using Curve = std::array<double, 10>;

// A value c at flow fraction f means the method needs f^3 / c of rated shaft power.
inline constexpr Curve OutletDamper{1.0,    0.7683, 0.5725, 0.4098, 0.2789,
                                    0.1767, 0.1012, 0.049,  0.0179, 0.0033};
inline constexpr Curve ThrottlingValve = OutletDamper;
// The square of the nominal flow fraction: an inlet vane's power is linear in flow.
inline constexpr Curve InletVane{1.0, 0.81, 0.64, 0.49, 0.36, 0.25, 0.16, 0.091, 0.04, 0.01};
inline constexpr Curve Custom{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
inline constexpr Curve AcrossTheLine = Custom;
inline constexpr double DriveEfficiencyPercent = 97.0;
// Typical part-load efficiency of a medium-size drive (about 37 kW / 50 hp) in %: the 50 hp
// row of Table 1 of the U.S. DOE Motor Systems Tip Sheet #11, "Adjustable Speed Drive
// Part-Load Efficiency", read at the drive load of each flow point under the cube law
// (100 % .. 0.1 % of rating), straight between the table's loads and rounded to 0.1; below
// the setup's floor of 50 %, and below the table's lowest load, it is held at 50 %. Offered
// on request only: the default drive stays flat so that existing estimates do not move.
inline constexpr Curve TypicalPartLoadDrive{97.0, 95.9, 95.0, 93.6, 90.4,
                                            86.0, 63.6, 50.0, 50.0, 50.0};

} // namespace DefaultCurves

// Motor efficiency in % by rated power in hp; 0 when the variant leaves this out.
double DefaultMotorEfficiency(double horsepower, const FeatureSwitches& switches);
double DefaultMotorEfficiency(double horsepower);
