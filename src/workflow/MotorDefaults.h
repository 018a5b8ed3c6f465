#pragma once
// The motor values the editor derives from a changed motor power: the default efficiency
// and the full-load amps from the table of currents at 460 V, scaled to the chosen voltage.

#include "FeatureSwitches.h"

#include <array>
#include <optional>

struct FullLoadAmpsRow {
    double horsepower;
    double amps; // at 460 V
};
inline constexpr std::array<FullLoadAmpsRow, 27> FullLoadAmpsTable{{
    {0.5, 1.1}, {0.75, 1.6}, {1, 2.1},   {1.5, 3.0}, {2, 3.4},   {3, 4.8},   {5, 7.6},
    {7.5, 11},  {10, 14},    {15, 21},   {20, 27},   {25, 34},   {30, 40},   {40, 52},
    {50, 65},   {60, 77},    {75, 96},   {100, 124}, {125, 156}, {150, 180}, {200, 240},
    {250, 302}, {300, 361},  {350, 414}, {400, 477}, {450, 515}, {500, 590},
}};

// Full-load amps at 460 V of a motor of the given power: the row's current at a table row;
// otherwise along the segment that starts at the first row above the power (so below that
// row the value is extrapolated along the next segment), the last row's current between the
// last two rows, and nothing above the table (the field keeps its value).
std::optional<double> fullLoadAmpsAt460V(double horsepower);

// The factor from 460 V to the given voltage; 1 for a voltage without one.
double voltageFactor(int volts);

struct DerivedMotorValues {
    double efficiency = 0;              // %
    std::optional<double> fullLoadAmps; // nothing above the table
};
// Derived from the motor power as the editor shows it (kW when the project shows kW) and
// the voltage text of the voltage list; nothing when the variant leaves this out (switch 20).
std::optional<DerivedMotorValues> deriveMotorValues(double power, bool powerInKw, int volts,
                                                    const FeatureSwitches& switches);
