// The cost, savings, CO2 and payback groups of the system analysis, built on the
// power and energy groups.
#include "TQfnEnergySystemAnalysis.h"

#include "FeatureSwitches.h"
#include "QfnUnitConversion.h"

#include <limits>

namespace {

// Payback is infinite where savings never cover the cost; row 1 always gets this value.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Starting value of the demand-reduction search, in kW; also its upper bound.
constexpr double kDemandReductionStart = 489.0;

} // namespace

// Fills one group of costs, savings, CO2 or payback after ensuring the groups it reads, and passes
// the five-year groups to computeYearly. The savings loops start at index 1, so row 1, the drive
// row that the other rows are compared against, is never written and keeps its zero.
void TQfnEnergySystemAnalysis::computeSavings(Group g) const {
    constexpr int R = RowCount;
    constexpr int P = PointCount;
    switch (g) {
    case GCo2Factor:
        // Source 1 is natural gas, 2 oil and 3 the user-defined factor; 0 and any other value fall
        // to coal.
        switch (Co2Source()) {
        case 1:
            figures().mCo2Factor = mSettings.Co2FactorNaturalGas;
            break;
        case 2:
            figures().mCo2Factor = mSettings.Co2FactorOil;
            break;
        case 3:
            figures().mCo2Factor = mSettings.Co2FactorUserDefined;
            break;
        default:
            figures().mCo2Factor = mSettings.Co2FactorCoal;
            break;
        }
        break;
    case GAnnualCo2:
        ensure(GAnnualEnergy);
        ensure(GCo2Factor);
        for (int m = 0; m < R; ++m) {
            figures().mAnnualCo2[m] = figures().mAnnualEnergy[m] * figures().mCo2Factor;
        }
        break;
    case GPointCo2:
        ensure(GPointEnergy);
        ensure(GCo2Factor);
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                figures().mPointCo2[m][p] = figures().mCo2Factor * figures().mPointEnergy[m][p];
            }
        }
        break;
    case GCo2Savings:
        ensure(GAnnualCo2);
        // Each saving is a row's figure minus row 1's, so a positive value means that control uses
        // more than the drive.
        for (int m = 1; m < R; ++m) {
            figures().mCo2Savings[m] = figures().mAnnualCo2[m] - figures().mAnnualCo2[0];
        }
        break;
    case GCostSavings:
        ensure(GAnnualCost);
        for (int m = 1; m < R; ++m) {
            figures().mCostSavings[m] = figures().mAnnualCost[m] - figures().mAnnualCost[0];
        }
        break;
    case GEnergySavings:
        ensure(GAnnualEnergy);
        for (int m = 1; m < R; ++m) {
            figures().mEnergySavings[m] = figures().mAnnualEnergy[m] - figures().mAnnualEnergy[0];
        }
        break;
    case GPointEnergySavings:
        ensure(GPointEnergy);
        for (int m = 1; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                figures().mPointEnergySavings[m][p] =
                    figures().mPointEnergy[m][p] - figures().mPointEnergy[0][p];
            }
        }
        break;
    case GDemandReduction:
        ensure(GTimePercent);
        ensure(GInputPower);
        // Only points with at least 1% of the time count. Among points where the row draws at
        // least as much as row 1, the smallest difference is kept, capped at the start value, e.g.
        // differences of 3, 5 and -1 kW give 3.
        for (int m = 1; m < R; ++m) {
            double reduction = kDemandReductionStart;
            bool qualified = false;
            for (int p = 0; p < P; ++p) {
                if (figures().mTime[m][p] < 1.0) {
                    continue;
                }
                const double d = figures().mInputPower[m][p] - figures().mInputPower[0][p];
                if (d >= 0.0) {
                    qualified = true;
                    if (d < reduction) {
                        reduction = d;
                    }
                }
            }
            // Without a point where the drive draws no more than the existing control
            // there is no demand reduction; the start value is a bound, not a result.
            figures().mDemandReduction[m] = qualified ? reduction : 0.0;
        }
        break;
    case GDemandSavings:
    case GDemandRebate: {
        ensure(GDemandReduction);
        const bool savings = g == GDemandSavings;
        RowValues& target = savings ? figures().mDemandSavings : figures().mDemandRebate;
        for (int m = 1; m < R; ++m) {
            double x = figures().mDemandReduction[m];
            // A positive demand unit converts the kW difference with the pushed kW-per-kVA ratio
            // through SafeDivide.
            if (DemandUnit() > 0) {
                x = QfnUnitConversion::SafeDivide(x, mSettings.KwPerKva);
            }
            // Savings are the value times 12 times the demand charge; the rebate is the value
            // times the demand-charge rebate, taken once.
            target[m] = savings ? x * 12.0 * static_cast<double>(DemandCharge())
                                : x * static_cast<double>(DemandChargeRebate());
        }
        break;
    }
    case GTotalAnnualSavings:
        ensure(GCostSavings);
        ensure(GDemandSavings);
        for (int m = 1; m < R; ++m) {
            figures().mTotalAnnualSavings[m] =
                figures().mCostSavings[m] + figures().mDemandSavings[m];
        }
        break;
    case GNetDrivePrice:
        // With the net-price switch off, the drive price stands alone; otherwise the motor price
        // is taken off it.
        figures().mNetDrivePrice =
            isSwitchOff(FeatureSwitch::NetDrivePrice)
                ? static_cast<double>(DrivePrice())
                : static_cast<double>(DrivePrice()) - static_cast<double>(MotorPrice());
        break;
    case GInstallationCostValue:
        figures().mInstallationCostValue = DriveInstallationCost();
        break;
    case GMotorPowerRebateAmount:
        // A per-setting of 0 scales the rebate by the motor power in the project's pushed unit;
        // any other value uses the rebate as a flat amount.
        figures().mMotorPowerRebateAmount =
            MotorPowerRebatePer() == 0
                ? static_cast<double>(MotorPowerRebate()) *
                      static_cast<double>(MotorPowerInProjectUnit(mSettings.PowerInKw))
                : static_cast<double>(MotorPowerRebate());
        break;
    case GEnergyCostSavings:
        computeYearly(YEnergyCostSavings);
        break;
    case GDriveCost:
        computeYearly(YDriveCost);
        break;
    case GInstallationCost:
        computeYearly(YInstallationCost);
        break;
    case GDemandChargeSavings:
        computeYearly(YDemandChargeSavings);
        break;
    case GRebates:
        computeYearly(YRebates);
        break;
    case GTotalCost:
        computeYearly(YTotalCost);
        break;
    case GTotalSavings:
        computeYearly(YTotalSavings);
        break;
    case GNetSavings:
        computeYearly(YNetSavings);
        break;
    case GSimplePayback: {
        ensure(GTotalCost);
        ensure(GRebates);
        ensure(GCostSavings);
        const auto& cost = figures().mYearly[YTotalCost];
        const auto& rebates = figures().mYearly[YRebates];
        figures().mSimplePayback[0] = kNever;
        for (int m = 1; m < R; ++m) {
            const double savings = figures().mCostSavings[m];
            // For a one-time rebate, the year-1 rebates are netted off the cost and the rest is
            // divided by cost savings: cost 5000, rebates 1000 and savings 2000 give 2 years, and
            // a net cost of 0 or less gives 0. Otherwise the cost is divided by rebates plus
            // savings, so 5000 / 3000 gives about 1.67; divisors of 0 or less give infinity.
            if (MotorPowerRebateInterval() == 1) {
                const double x = cost[m][1] - rebates[m][1];
                figures().mSimplePayback[m] =
                    savings <= 0.0 ? kNever : (x <= 0.0 ? 0.0 : x / savings);
            } else {
                const double y = rebates[m][1] + savings;
                figures().mSimplePayback[m] = y <= 0.0 ? kNever : cost[m][1] / y;
            }
        }
        break;
    }
    default:
        break;
    }
}

// Columns: 0 at purchase, 1..5 years 1 to 5, 6 the five-year total. Row 1 stays 0.
void TQfnEnergySystemAnalysis::computeYearly(YearlyLine line) const {
    // Each line fills rows 2..7 and ensures what it reads, so asking for net savings pulls in the
    // whole table.
    constexpr int R = RowCount;
    YearlyTable& t = figures().mYearly[line];
    // Year totals add columns 1..5 only and leave out the purchase column 0.
    const auto fiveYearSum = [](const std::array<double, ColumnCount>& c) {
        double sum = 0.0;
        for (int y = 1; y <= 5; ++y) {
            sum += c[y];
        }
        return sum;
    };
    // Interval 1 is a one-time motor rebate and 0 a yearly one; any other value puts no motor
    // rebate in the table.
    const bool oneTime = MotorPowerRebateInterval() == 1;
    const bool yearlyRebate = MotorPowerRebateInterval() == 0;

    switch (line) {
    case YDriveCost:
    case YInstallationCost: {
        const bool drive = line == YDriveCost;
        ensure(drive ? GNetDrivePrice : GInstallationCostValue);
        const double v = drive ? figures().mNetDrivePrice : figures().mInstallationCostValue;
        for (int m = 1; m < R; ++m) {
            // The value is booked at purchase and in year 1, years 2..5 are 0, and the total
            // equals the value.
            t[m] = {v, v, 0.0, 0.0, 0.0, 0.0, v};
        }
        break;
    }
    case YTotalCost:
        ensure(GDriveCost);
        ensure(GInstallationCost);
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            c = {};
            // Only columns 0 and 1 carry cost, so the total equals the year-1 cost.
            for (int y = 0; y < 2; ++y) {
                c[y] = figures().mYearly[YDriveCost][m][y] +
                       figures().mYearly[YInstallationCost][m][y];
            }
            c[6] = fiveYearSum(c);
        }
        break;
    case YEnergyCostSavings:
        ensure(GCostSavings);
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            const double s = figures().mCostSavings[m];
            // Cost savings repeat in years 1..5 and total five times the annual figure.
            c = {0.0, s, s, s, s, s, 0.0};
            c[6] = fiveYearSum(c);
        }
        break;
    case YDemandChargeSavings:
        ensure(GDemandSavings);
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            c = {0.0, figures().mDemandSavings[m], 0.0, 0.0, 0.0, 0.0, 0.0};
            c[6] = fiveYearSum(c);
        }
        break;
    case YRebates: {
        ensure(GMotorPowerRebateAmount);
        ensure(GDemandRebate);
        const double r = figures().mMotorPowerRebateAmount;
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            c = {};
            // A one-time motor rebate counts at purchase and again in year 1.
            c[0] = oneTime ? r : 0.0;
            // Example with a yearly rebate of 100 and a demand rebate of 50: {0, 150, 100, 100,
            // 100, 100, 650}.
            c[1] = figures().mDemandRebate[m] + c[0] + (yearlyRebate ? r : 0.0);
            for (int y = 2; y <= 5; ++y) {
                c[y] = yearlyRebate ? r : 0.0;
            }
            c[6] = fiveYearSum(c);
        }
        break;
    }
    case YTotalSavings:
        ensure(GEnergyCostSavings);
        ensure(GDemandChargeSavings);
        ensure(GRebates);
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            for (int y = 0; y < 6; ++y) {
                c[y] = figures().mYearly[YEnergyCostSavings][m][y] +
                       figures().mYearly[YDemandChargeSavings][m][y] +
                       figures().mYearly[YRebates][m][y];
            }
            c[6] = 0.0; // nothing reads a five-year total of this line
        }
        break;
    case YNetSavings:
        ensure(GTotalSavings);
        ensure(GTotalCost);
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            std::array<double, ColumnCount> n{};
            for (int y = 0; y < 6; ++y) {
                n[y] = figures().mYearly[YTotalSavings][m][y] - figures().mYearly[YTotalCost][m][y];
            }
            c = n;
            // From year 2 on, each year adds the year before it, and year 1 stays as it is: net
            // -3000 in year 1 and 2000 in year 2 gives -1000 in year 2.
            if (mSettings.CumulativePayback) {
                for (int y = 2; y <= 5; ++y) {
                    c[y] = n[y] + c[y - 1];
                }
            }
            // The total sums the uncumulated years, so the cumulative setting does not change it.
            c[6] = fiveYearSum(n);
        }
        break;
    case YearlyLineCount:
        break;
    }
}
