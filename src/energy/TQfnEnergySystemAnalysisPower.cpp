// The power and energy groups of the system analysis: hours, flow, shaft and input
// power, and the cost and energy of every point and row.
#include "TQfnEnergySystemAnalysis.h"

#include "FeatureSwitches.h"
#include "QfnUnitConversion.h"

// Row 1 and any out-of-range row never run at full flow; the other rows do only for the
// across-the-line row or when the record has no speed control.
bool TQfnEnergySystemAnalysis::IsFullFlow(int m) const {
    if (m == RowVfd || !validRow(m)) {
        return false;
    }
    return m == RowAcrossTheLine || NoSpeedControl();
}

// Full-flow rows use a factor of 1, and the rest read the pushed curve, which for row 1 is drive
// efficiency in percent; callers pass rows and points already in range.
double TQfnEnergySystemAnalysis::curveInUse(int m, int p) const {
    return IsFullFlow(m) ? 1.0 : mSettings.Curves[m - 1][p - 1];
}

// Fills one group for all seven rows and ten points, and each case first ensures the groups it
// reads, so a first request for annual energy also computes hours, time, flow, shaft power and
// input power.
void TQfnEnergySystemAnalysis::computePowerAndEnergy(Group g) const {
    constexpr int R = RowCount;
    constexpr int P = PointCount;
    switch (g) {
    case GAnnualHours: {
        if (HoursSelection() == 1) {
            figures().mAnnualHours = HoursPerYear();
        } else {
            // Widened first: the product of three 16-bit inputs can exceed 32 bits.
            const auto product = static_cast<std::int32_t>(
                static_cast<std::int64_t>(HoursPerDay()) * DaysPerWeek() * WeeksPerYear());
            // A full 24 x 7 x 52 week gives 8736 hours, which becomes 8760 unless the year switch
            // is off; any other product is kept.
            figures().mAnnualHours =
                (product == 24 * 7 * 52 && !isSwitchOff(FeatureSwitch::Year8760Hours)) ? 8760
                                                                                       : product;
        }
        break;
    }
    case GFlow:
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                // Full-flow rows sit at 100% flow at every point; the others take the record's
                // duty-cycle flow.
                figures().mFlow[m - 1][p - 1] =
                    IsFullFlow(m) ? 100.0 : static_cast<double>(FlowPercent(p));
            }
        }
        break;
    case GTimePercent:
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                // The across-the-line row spends the whole year at its first point: 100% there and
                // 0 at the other nine.
                if (m == RowAcrossTheLine) {
                    figures().mTime[m - 1][p - 1] = p == 1 ? 100.0 : 0.0;
                } else {
                    figures().mTime[m - 1][p - 1] = static_cast<double>(FlowTime(p));
                }
            }
        }
        break;
    case GHours: {
        ensure(GAnnualHours);
        ensure(GTimePercent);
        const double annual = figures().mAnnualHours;
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                // Hours are the time share of the year, e.g. 25% of 8760 gives 2190.
                figures().mHours[m][p] = figures().mTime[m][p] / 100.0 * annual;
            }
        }
        break;
    }
    case GShaftPower: {
        ensure(GFlow);
        const double hp = MotorPowerHp();
        const double fixed = FixedPressureShare() / 100.0;
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                const double f = figures().mFlow[m - 1][p - 1] / 100.0;
                // Example with 10 hp, half flow and a 30% fixed share: 10 x 0.5 x (0.3 + 0.7 x
                // 0.25) = 2.375 hp, while the cube law below gives 1.25 hp.
                if (m == RowVfd && fixed != 0.0) {
                    // The head that stays at every flow scales with flow alone, the rest
                    // with its square. The rows of the control in use today are left as
                    // their curves describe them.
                    figures().mShaftPower[m - 1][p - 1] =
                        hp * f * (fixed + (1.0 - fixed) * (f * f));
                    continue;
                }
                // Other rows divide by their curve fraction, so a fraction of 0.5 doubles the
                // cube-law power; row 1 uses 1 here because its curve is applied as efficiency in
                // the input-power step.
                const double c = m == RowVfd ? 1.0 : curveInUse(m, p);
                // A zero curve value would divide by zero: the point keeps its last value.
                if (c != 0.0) {
                    figures().mShaftPower[m - 1][p - 1] = hp / c * (f * f * f);
                }
            }
        }
        break;
    }
    case GInputPower: {
        ensure(GShaftPower);
        // Each rewind takes its loss off the motor, e.g. 92% with two rewinds at 1% leaves 0.90.
        double motor = MotorEfficiency() / 100.0;
        if (NumberOfTimesRewound() > 0.0f) {
            motor = motor - static_cast<double>(NumberOfTimesRewound()) *
                                static_cast<double>(MotorEfficiencyLostPerRewind()) / 100.0;
        }
        const double driveMotor =
            DriveMotorEfficiency() != 0.0f ? DriveMotorEfficiency() / 100.0 : motor;
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                // Row 1 divides by drive-motor efficiency times drive efficiency, the others by
                // motor efficiency alone; a zero efficiency leaves the point unchanged.
                const double e = m == RowVfd ? driveMotor * curveInUse(m, p) / 100.0 : motor;
                if (e != 0.0) {
                    figures().mInputPower[m - 1][p - 1] =
                        QfnUnitConversion::HpToKw(QfnUnitConversion::kInputPowerKind,
                                                  figures().mShaftPower[m - 1][p - 1]) /
                        e;
                }
            }
        }
        break;
    }
    case GHourlyCost: {
        ensure(GInputPower);
        const double normal = UtilityRate();
        const double alternate = UtilityAlternateRate();
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                // Peak points bill at the alternate rate, except on full-flow rows.
                const double rate = (IsPeak(p) && !IsFullFlow(m)) ? alternate : normal;
                figures().mHourlyCost[m - 1][p - 1] = rate * figures().mInputPower[m - 1][p - 1];
            }
        }
        break;
    }
    case GPointEnergy:
        ensure(GHours);
        ensure(GInputPower);
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                figures().mPointEnergy[m][p] = figures().mHours[m][p] * figures().mInputPower[m][p];
            }
        }
        break;
    case GPointCost:
        ensure(GHourlyCost);
        ensure(GHours);
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                figures().mPointCost[m][p] = figures().mHourlyCost[m][p] * figures().mHours[m][p];
            }
        }
        break;
    case GAnnualCost:
    // Both annual groups share one loop; the flag picks the point group to ensure, its table and
    // the row array that receives each row's ten-point sum.
    case GAnnualEnergy: {
        const bool cost = g == GAnnualCost;
        ensure(cost ? GPointCost : GPointEnergy);
        const PointValues& source = cost ? figures().mPointCost : figures().mPointEnergy;
        RowValues& target = cost ? figures().mAnnualCost : figures().mAnnualEnergy;
        for (int m = 0; m < R; ++m) {
            double sum = 0.0;
            for (int p = 0; p < P; ++p) {
                sum += source[m][p];
            }
            target[m] = sum;
        }
        break;
    }
    default:
        break;
    }
}
