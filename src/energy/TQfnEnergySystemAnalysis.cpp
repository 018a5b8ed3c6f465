#include "TQfnEnergySystemAnalysis.h"

#include "QfnEnergyFeatures.h"
#include "QfnUnitConversion.h"

#include <limits>

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Starting value of the demand-reduction search, in kW; also its upper bound.
constexpr double kDemandReductionStart = 489.0;
constexpr int kSwitch8760HourYear = 25;
constexpr int kSwitchNetDrivePrice = 32;

bool validRow(int m) {
    return m >= 1 && m <= TQfnEnergySystemAnalysis::RowCount;
}
bool validColumn(int y) {
    return y >= 1 && y <= TQfnEnergySystemAnalysis::ColumnCount;
}

// Change codes that alter results. ApplicationType and FlowType are answered by the
// project, which pushes fresh settings; labels, kW (always paired with hp) and rpm
// change no result.
bool invalidatesResults(int code) {
    switch (code) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 14:
    case 16:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 41:
        return true;
    default:
        return code >= 26 && code <= 39;
    }
}

} // namespace

TQfnEnergySystemAnalysis::TQfnEnergySystemAnalysis() : mSwitches(&ProgramSwitches()) {}

bool TQfnEnergySystemAnalysis::Create() {
    mState = 1;
    if (!TQfnEnergySystem::Create() || !AddListener(&onOwnChange, this)) {
        mState = 0;
        return false;
    }
    mState = 2;
    return true;
}

void TQfnEnergySystemAnalysis::SetProjectNotify(TQfnInvalidationHandler handler, void* data) {
    mProjectNotify = handler;
    mProjectNotifyData = data;
}

void TQfnEnergySystemAnalysis::onOwnChange(void* data, TQfnEnergySystem&, int code) {
    if (invalidatesResults(code)) {
        static_cast<TQfnEnergySystemAnalysis*>(data)->invalidate();
    }
}

void TQfnEnergySystemAnalysis::invalidate() {
    mValid.reset();
    if (mProjectNotify != nullptr) {
        mProjectNotify(mProjectNotifyData);
    }
}

bool TQfnEnergySystemAnalysis::ApplyProjectSettings(const TQfnProjectSettings& incoming) {
    const std::uint8_t previous = mState;
    mState = 1;
    if (previous == 2) {
        bool same = incoming.Co2Source == mSettings.Co2Source &&
                    incoming.Co2FactorUserDefined == mSettings.Co2FactorUserDefined &&
                    incoming.Co2FactorCoal == mSettings.Co2FactorCoal &&
                    incoming.Co2FactorNaturalGas == mSettings.Co2FactorNaturalGas &&
                    incoming.Co2FactorOil == mSettings.Co2FactorOil &&
                    incoming.KwPerKva == mSettings.KwPerKva &&
                    incoming.CumulativePayback == mSettings.CumulativePayback &&
                    incoming.PowerInKw == mSettings.PowerInKw;
        for (int m = 1; m <= RowCount && same; ++m) {
            if (!IsFullFlow(m)) {
                same = incoming.Curves[m - 1] == mSettings.Curves[m - 1];
            }
        }
        if (same) {
            // Only curves of full-flow rows can differ here; they are not in use now,
            // but must be current when NoSpeedControl changes.
            mSettings.Curves = incoming.Curves;
            mState = 2;
            return true;
        }
    }
    invalidate();
    // The pushed curves are kept as they came; full-flow rows read 1.0 from
    // curveInUse(). Resolving at use rather than here keeps row 3 right when
    // NoSpeedControl changes after the push (the record's FlowType is set, and
    // pushed, before NoSpeedControl follows it).
    mSettings = incoming;
    mState = 2;
    return true;
}

bool TQfnEnergySystemAnalysis::isSwitchOff(int n) const {
    return mSwitches->IsSwitchOff(n);
}

bool TQfnEnergySystemAnalysis::IsFullFlow(int m) const {
    if (m == RowVfd || !validRow(m)) {
        return false;
    }
    return m == RowAcrossTheLine || NoSpeedControl();
}

double TQfnEnergySystemAnalysis::curveInUse(int m, int p) const {
    return IsFullFlow(m) ? 1.0 : mSettings.Curves[m - 1][p - 1];
}

double TQfnEnergySystemAnalysis::ControlCurve(int m, int p) const {
    if (!IsAnalysisReady() || !validRow(m) || !validPoint(p)) {
        return 0.0;
    }
    return curveInUse(m, p);
}

bool TQfnEnergySystemAnalysis::IsResultValid(int group) const {
    return group >= 0 && group < GroupCount && mValid.test(static_cast<std::size_t>(group));
}

void TQfnEnergySystemAnalysis::compute(Group g) const {
    constexpr int R = RowCount;
    constexpr int P = PointCount;
    switch (g) {
    case GAnnualHours: {
        if (HoursSelection() == 1) {
            mAnnualHours = HoursPerYear();
        } else {
            // Widened first: the product of three 16-bit inputs can exceed 32 bits.
            const auto product = static_cast<std::int32_t>(
                static_cast<std::int64_t>(HoursPerDay()) * DaysPerWeek() * WeeksPerYear());
            mAnnualHours =
                (product == 24 * 7 * 52 && !isSwitchOff(kSwitch8760HourYear)) ? 8760 : product;
        }
        break;
    }
    case GFlow:
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                mFlow[m - 1][p - 1] = IsFullFlow(m) ? 100.0 : static_cast<double>(FlowPercent(p));
            }
        }
        break;
    case GTimePercent:
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                if (m == RowAcrossTheLine) {
                    mTime[m - 1][p - 1] = p == 1 ? 100.0 : 0.0;
                } else {
                    mTime[m - 1][p - 1] = static_cast<double>(FlowTime(p));
                }
            }
        }
        break;
    case GHours: {
        ensure(GAnnualHours);
        ensure(GTimePercent);
        const double annual = mAnnualHours;
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                mHours[m][p] = mTime[m][p] / 100.0 * annual;
            }
        }
        break;
    }
    case GShaftPower: {
        ensure(GFlow);
        const double hp = MotorPowerHp();
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                const double c = m == RowVfd ? 1.0 : curveInUse(m, p);
                // A zero curve value would divide by zero: the point keeps its last value.
                if (c != 0.0) {
                    const double f = mFlow[m - 1][p - 1] / 100.0;
                    mShaftPower[m - 1][p - 1] = hp / c * (f * f * f);
                }
            }
        }
        break;
    }
    case GInputPower: {
        ensure(GShaftPower);
        double motor = MotorEfficiency() / 100.0;
        if (NumberOfTimesRewound() > 0.0f) {
            motor = motor - static_cast<double>(NumberOfTimesRewound()) *
                                static_cast<double>(MotorEfficiencyLostPerRewind()) / 100.0;
        }
        const double driveMotor =
            DriveMotorEfficiency() != 0.0f ? DriveMotorEfficiency() / 100.0 : motor;
        for (int m = 1; m <= R; ++m) {
            for (int p = 1; p <= P; ++p) {
                const double e = m == RowVfd ? driveMotor * curveInUse(m, p) / 100.0 : motor;
                if (e != 0.0) {
                    mInputPower[m - 1][p - 1] =
                        QfnUnitConversion::HpToKw(QfnUnitConversion::kInputPowerKind,
                                                  mShaftPower[m - 1][p - 1]) /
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
                const double rate = (IsPeak(p) && !IsFullFlow(m)) ? alternate : normal;
                mHourlyCost[m - 1][p - 1] = rate * mInputPower[m - 1][p - 1];
            }
        }
        break;
    }
    case GPointEnergy:
        ensure(GHours);
        ensure(GInputPower);
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                mPointEnergy[m][p] = mHours[m][p] * mInputPower[m][p];
            }
        }
        break;
    case GPointCost:
        ensure(GHourlyCost);
        ensure(GHours);
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                mPointCost[m][p] = mHourlyCost[m][p] * mHours[m][p];
            }
        }
        break;
    case GAnnualCost:
    case GAnnualEnergy: {
        const bool cost = g == GAnnualCost;
        ensure(cost ? GPointCost : GPointEnergy);
        const PointValues& source = cost ? mPointCost : mPointEnergy;
        RowValues& target = cost ? mAnnualCost : mAnnualEnergy;
        for (int m = 0; m < R; ++m) {
            double sum = 0.0;
            for (int p = 0; p < P; ++p) {
                sum += source[m][p];
            }
            target[m] = sum;
        }
        break;
    }
    case GCo2Factor:
        switch (Co2Source()) {
        case 1:
            mCo2Factor = mSettings.Co2FactorNaturalGas;
            break;
        case 2:
            mCo2Factor = mSettings.Co2FactorOil;
            break;
        case 3:
            mCo2Factor = mSettings.Co2FactorUserDefined;
            break;
        default:
            mCo2Factor = mSettings.Co2FactorCoal;
            break;
        }
        break;
    case GAnnualCo2:
        ensure(GAnnualEnergy);
        ensure(GCo2Factor);
        for (int m = 0; m < R; ++m) {
            mAnnualCo2[m] = mAnnualEnergy[m] * mCo2Factor;
        }
        break;
    case GPointCo2:
        ensure(GPointEnergy);
        ensure(GCo2Factor);
        for (int m = 0; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                mPointCo2[m][p] = mCo2Factor * mPointEnergy[m][p];
            }
        }
        break;
    case GCo2Savings:
        ensure(GAnnualCo2);
        for (int m = 1; m < R; ++m) {
            mCo2Savings[m] = mAnnualCo2[m] - mAnnualCo2[0];
        }
        break;
    case GCostSavings:
        ensure(GAnnualCost);
        for (int m = 1; m < R; ++m) {
            mCostSavings[m] = mAnnualCost[m] - mAnnualCost[0];
        }
        break;
    case GEnergySavings:
        ensure(GAnnualEnergy);
        for (int m = 1; m < R; ++m) {
            mEnergySavings[m] = mAnnualEnergy[m] - mAnnualEnergy[0];
        }
        break;
    case GPointEnergySavings:
        ensure(GPointEnergy);
        for (int m = 1; m < R; ++m) {
            for (int p = 0; p < P; ++p) {
                mPointEnergySavings[m][p] = mPointEnergy[m][p] - mPointEnergy[0][p];
            }
        }
        break;
    case GDemandReduction:
        ensure(GTimePercent);
        ensure(GInputPower);
        for (int m = 1; m < R; ++m) {
            double reduction = kDemandReductionStart;
            bool qualified = false;
            for (int p = 0; p < P; ++p) {
                if (mTime[m][p] < 1.0) {
                    continue;
                }
                const double d = mInputPower[m][p] - mInputPower[0][p];
                if (d >= 0.0) {
                    qualified = true;
                    if (d < reduction) {
                        reduction = d;
                    }
                }
            }
            // Without a point where the drive draws no more than the existing control
            // there is no demand reduction; the start value is a bound, not a result.
            mDemandReduction[m] = qualified ? reduction : 0.0;
        }
        break;
    case GDemandSavings:
    case GDemandRebate: {
        ensure(GDemandReduction);
        const bool savings = g == GDemandSavings;
        RowValues& target = savings ? mDemandSavings : mDemandRebate;
        for (int m = 1; m < R; ++m) {
            double x = mDemandReduction[m];
            if (DemandUnit() > 0) {
                x = QfnUnitConversion::SafeDivide(x, mSettings.KwPerKva);
            }
            target[m] = savings ? x * 12.0 * static_cast<double>(DemandCharge())
                                : x * static_cast<double>(DemandChargeRebate());
        }
        break;
    }
    case GTotalAnnualSavings:
        ensure(GCostSavings);
        ensure(GDemandSavings);
        for (int m = 1; m < R; ++m) {
            mTotalAnnualSavings[m] = mCostSavings[m] + mDemandSavings[m];
        }
        break;
    case GNetDrivePrice:
        mNetDrivePrice = isSwitchOff(kSwitchNetDrivePrice) ? static_cast<double>(DrivePrice())
                                                           : static_cast<double>(DrivePrice()) -
                                                                 static_cast<double>(MotorPrice());
        break;
    case GInstallationCostValue:
        mInstallationCostValue = DriveInstallationCost();
        break;
    case GMotorPowerRebateAmount:
        mMotorPowerRebateAmount =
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
        const auto& cost = mYearly[YTotalCost];
        const auto& rebates = mYearly[YRebates];
        mSimplePayback[0] = kNever;
        for (int m = 1; m < R; ++m) {
            const double savings = mCostSavings[m];
            if (MotorPowerRebateInterval() == 1) {
                const double x = cost[m][1] - rebates[m][1];
                mSimplePayback[m] = savings <= 0.0 ? kNever : (x <= 0.0 ? 0.0 : x / savings);
            } else {
                const double y = rebates[m][1] + savings;
                mSimplePayback[m] = y <= 0.0 ? kNever : cost[m][1] / y;
            }
        }
        break;
    }
    case GroupCount:
        break;
    }
}

// Columns: 0 at purchase, 1..5 years 1 to 5, 6 the five-year total. Row 1 stays 0.
void TQfnEnergySystemAnalysis::computeYearly(YearlyLine line) const {
    constexpr int R = RowCount;
    YearlyTable& t = mYearly[line];
    const auto fiveYearSum = [](const std::array<double, ColumnCount>& c) {
        double sum = 0.0;
        for (int y = 1; y <= 5; ++y) {
            sum += c[y];
        }
        return sum;
    };
    const bool oneTime = MotorPowerRebateInterval() == 1;
    const bool yearlyRebate = MotorPowerRebateInterval() == 0;

    switch (line) {
    case YDriveCost:
    case YInstallationCost: {
        const bool drive = line == YDriveCost;
        ensure(drive ? GNetDrivePrice : GInstallationCostValue);
        const double v = drive ? mNetDrivePrice : mInstallationCostValue;
        for (int m = 1; m < R; ++m) {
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
            for (int y = 0; y < 2; ++y) {
                c[y] = mYearly[YDriveCost][m][y] + mYearly[YInstallationCost][m][y];
            }
            c[6] = fiveYearSum(c);
        }
        break;
    case YEnergyCostSavings:
        ensure(GCostSavings);
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            const double s = mCostSavings[m];
            c = {0.0, s, s, s, s, s, 0.0};
            c[6] = fiveYearSum(c);
        }
        break;
    case YDemandChargeSavings:
        ensure(GDemandSavings);
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            c = {0.0, mDemandSavings[m], 0.0, 0.0, 0.0, 0.0, 0.0};
            c[6] = fiveYearSum(c);
        }
        break;
    case YRebates: {
        ensure(GMotorPowerRebateAmount);
        ensure(GDemandRebate);
        const double r = mMotorPowerRebateAmount;
        for (int m = 1; m < R; ++m) {
            auto& c = t[m];
            c = {};
            // A one-time motor rebate counts at purchase and again in year 1.
            c[0] = oneTime ? r : 0.0;
            c[1] = mDemandRebate[m] + c[0] + (yearlyRebate ? r : 0.0);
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
                c[y] = mYearly[YEnergyCostSavings][m][y] + mYearly[YDemandChargeSavings][m][y] +
                       mYearly[YRebates][m][y];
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
                n[y] = mYearly[YTotalSavings][m][y] - mYearly[YTotalCost][m][y];
            }
            c = n;
            if (mSettings.CumulativePayback) {
                for (int y = 2; y <= 5; ++y) {
                    c[y] = n[y] + c[y - 1];
                }
            }
            c[6] = fiveYearSum(n);
        }
        break;
    case YearlyLineCount:
        break;
    }
}

double TQfnEnergySystemAnalysis::point(Group g, const PointValues& values, int m, int p) const {
    if (!IsAnalysisReady() || !validRow(m) || !validPoint(p)) {
        return 0.0;
    }
    ensure(g);
    return values[m - 1][p - 1];
}

double TQfnEnergySystemAnalysis::row(Group g, const RowValues& values, int m) const {
    if (!IsAnalysisReady() || !validRow(m)) {
        return 0.0;
    }
    ensure(g);
    return values[m - 1];
}

double TQfnEnergySystemAnalysis::yearly(YearlyLine line, int m, int y) const {
    if (!IsAnalysisReady() || !validRow(m) || !validColumn(y)) {
        return 0.0;
    }
    ensure(kYearlyGroup[line]);
    return mYearly[line][m - 1][y - 1];
}

double TQfnEnergySystemAnalysis::AnnualHours() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GAnnualHours);
    return mAnnualHours;
}
double TQfnEnergySystemAnalysis::AnnualHoursAll() const {
    return all(AnnualHours());
}

double TQfnEnergySystemAnalysis::FlowPercentAt(int m, int p) const {
    return point(GFlow, mFlow, m, p);
}
double TQfnEnergySystemAnalysis::TimePercentAt(int m, int p) const {
    return point(GTimePercent, mTime, m, p);
}
double TQfnEnergySystemAnalysis::OperatingHours(int m, int p) const {
    return point(GHours, mHours, m, p);
}
double TQfnEnergySystemAnalysis::ShaftPower(int m, int p) const {
    return point(GShaftPower, mShaftPower, m, p);
}
double TQfnEnergySystemAnalysis::InputPower(int m, int p) const {
    return point(GInputPower, mInputPower, m, p);
}
double TQfnEnergySystemAnalysis::InputPowerAll(int m, int p) const {
    return all(InputPower(m, p));
}
double TQfnEnergySystemAnalysis::HourlyCost(int m, int p) const {
    return point(GHourlyCost, mHourlyCost, m, p);
}
double TQfnEnergySystemAnalysis::PointCost(int m, int p) const {
    return point(GPointCost, mPointCost, m, p);
}
double TQfnEnergySystemAnalysis::PointEnergy(int m, int p) const {
    return point(GPointEnergy, mPointEnergy, m, p);
}
double TQfnEnergySystemAnalysis::PointEnergyAll(int m, int p) const {
    return all(PointEnergy(m, p));
}
double TQfnEnergySystemAnalysis::AnnualCost(int m) const {
    return row(GAnnualCost, mAnnualCost, m);
}
double TQfnEnergySystemAnalysis::AnnualEnergy(int m) const {
    return row(GAnnualEnergy, mAnnualEnergy, m);
}
double TQfnEnergySystemAnalysis::AnnualEnergyAll(int m) const {
    return all(AnnualEnergy(m));
}

double TQfnEnergySystemAnalysis::Co2Factor() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GCo2Factor);
    return mCo2Factor;
}
double TQfnEnergySystemAnalysis::NetDrivePrice() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GNetDrivePrice);
    return mNetDrivePrice;
}
double TQfnEnergySystemAnalysis::InstallationCostValue() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GInstallationCostValue);
    return mInstallationCostValue;
}
double TQfnEnergySystemAnalysis::MotorPowerRebateAmount() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GMotorPowerRebateAmount);
    return mMotorPowerRebateAmount;
}

double TQfnEnergySystemAnalysis::AnnualCo2(int m) const {
    return row(GAnnualCo2, mAnnualCo2, m);
}
double TQfnEnergySystemAnalysis::CostSavings(int m) const {
    return row(GCostSavings, mCostSavings, m);
}
double TQfnEnergySystemAnalysis::EnergySavings(int m) const {
    return row(GEnergySavings, mEnergySavings, m);
}
double TQfnEnergySystemAnalysis::Co2Savings(int m) const {
    return row(GCo2Savings, mCo2Savings, m);
}
double TQfnEnergySystemAnalysis::DemandReduction(int m) const {
    return row(GDemandReduction, mDemandReduction, m);
}
double TQfnEnergySystemAnalysis::DemandSavings(int m) const {
    return row(GDemandSavings, mDemandSavings, m);
}
double TQfnEnergySystemAnalysis::DemandRebate(int m) const {
    return row(GDemandRebate, mDemandRebate, m);
}
double TQfnEnergySystemAnalysis::TotalAnnualSavings(int m) const {
    return row(GTotalAnnualSavings, mTotalAnnualSavings, m);
}
double TQfnEnergySystemAnalysis::SimplePayback(int m) const {
    return row(GSimplePayback, mSimplePayback, m);
}
double TQfnEnergySystemAnalysis::PointCo2(int m, int p) const {
    return point(GPointCo2, mPointCo2, m, p);
}
double TQfnEnergySystemAnalysis::PointEnergySavings(int m, int p) const {
    return point(GPointEnergySavings, mPointEnergySavings, m, p);
}

double TQfnEnergySystemAnalysis::DriveCost(int m, int y) const {
    return yearly(YDriveCost, m, y);
}
double TQfnEnergySystemAnalysis::TotalCost(int m, int y) const {
    return yearly(YTotalCost, m, y);
}
double TQfnEnergySystemAnalysis::InstallationCost(int m, int y) const {
    return yearly(YInstallationCost, m, y);
}
double TQfnEnergySystemAnalysis::NetSavings(int m, int y) const {
    return yearly(YNetSavings, m, y);
}
double TQfnEnergySystemAnalysis::EnergyCostSavings(int m, int y) const {
    return yearly(YEnergyCostSavings, m, y);
}
double TQfnEnergySystemAnalysis::DemandChargeSavings(int m, int y) const {
    return yearly(YDemandChargeSavings, m, y);
}
double TQfnEnergySystemAnalysis::TotalSavings(int m, int y) const {
    return yearly(YTotalSavings, m, y);
}
double TQfnEnergySystemAnalysis::Rebates(int m, int y) const {
    return yearly(YRebates, m, y);
}

double TQfnEnergySystemAnalysis::AnnualCo2All(int m) const {
    return all(AnnualCo2(m));
}
double TQfnEnergySystemAnalysis::CostSavingsAll(int m) const {
    return all(CostSavings(m));
}
double TQfnEnergySystemAnalysis::EnergySavingsAll(int m) const {
    return all(EnergySavings(m));
}
double TQfnEnergySystemAnalysis::Co2SavingsAll(int m) const {
    return all(Co2Savings(m));
}
double TQfnEnergySystemAnalysis::DemandSavingsAll(int m) const {
    return all(DemandSavings(m));
}
double TQfnEnergySystemAnalysis::TotalAnnualSavingsAll(int m) const {
    return all(TotalAnnualSavings(m));
}
double TQfnEnergySystemAnalysis::PointCo2All(int m, int p) const {
    return all(PointCo2(m, p));
}
double TQfnEnergySystemAnalysis::PointEnergySavingsAll(int m, int p) const {
    return all(PointEnergySavings(m, p));
}
double TQfnEnergySystemAnalysis::DriveCostAll(int m, int y) const {
    return all(DriveCost(m, y));
}
double TQfnEnergySystemAnalysis::InstallationCostAll(int m, int y) const {
    return all(InstallationCost(m, y));
}
double TQfnEnergySystemAnalysis::TotalCostAll(int m, int y) const {
    return all(TotalCost(m, y));
}
double TQfnEnergySystemAnalysis::NetSavingsAll(int m, int y) const {
    return all(NetSavings(m, y));
}
double TQfnEnergySystemAnalysis::EnergyCostSavingsAll(int m, int y) const {
    return all(EnergyCostSavings(m, y));
}
double TQfnEnergySystemAnalysis::DemandChargeSavingsAll(int m, int y) const {
    return all(DemandChargeSavings(m, y));
}
double TQfnEnergySystemAnalysis::RebatesAll(int m, int y) const {
    return all(Rebates(m, y));
}

namespace {
template <class Out, class Get> void fillSeries(bool ready, int m, Out& out, Get get) {
    if (!ready || !validRow(m)) {
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(get(static_cast<int>(i) + 1));
    }
}
} // namespace

void TQfnEnergySystemAnalysis::InputPowerAllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady(), m, out, [&](int p) { return InputPowerAll(m, p); });
}
void TQfnEnergySystemAnalysis::PointEnergyAllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady(), m, out, [&](int p) { return PointEnergyAll(m, p); });
}
void TQfnEnergySystemAnalysis::PointCo2AllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady(), m, out, [&](int p) { return PointCo2All(m, p); });
}
void TQfnEnergySystemAnalysis::PointEnergySavingsAllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady(), m, out, [&](int p) { return PointEnergySavingsAll(m, p); });
}
void TQfnEnergySystemAnalysis::NetSavingsAllArray(int m, ColumnSeries& out) const {
    fillSeries(IsAnalysisReady(), m, out, [&](int y) { return NetSavingsAll(m, y); });
}
