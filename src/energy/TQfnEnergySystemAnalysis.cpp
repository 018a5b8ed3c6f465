/*
 * Computes the results of one drive system on demand and keeps them until an input or project
 * setting they depend on changes. The analysis derives from the input record and, in Create,
 * registers onOwnChange as its listener. Each result-changing code clears every validity bit in
 * mValid and notifies the project through the handler set with SetProjectNotify. The project
 * pushes its settings through ApplyProjectSettings, which keeps results only when nothing they use
 * differs. Each public accessor checks readiness and its 1-based indices, then calls ensure so its
 * group is computed on first use, and reads the figure from figures(); the All forms pass that
 * figure through all().
 */
#include "TQfnEnergySystemAnalysis.h"

#include "FeatureSwitches.h"

namespace {

// Change codes that alter results. ApplicationType and FlowType are answered by the
// project, which pushes fresh settings; labels, kW (always paired with hp) and rpm
// change no result.
bool invalidatesResults(int code) {
    // Example: code 30 (HoursSelection) is not listed, so it reaches the default, passes the
    // 26..39 test and returns true. Codes 24 (MotorRpm) and 13 (FlowPercentLabel) return false.
    // Code 42 lies outside that range and so needs its own case.
    switch (code) {
    // These bare numbers match ChangeCode: 6 to 10 are the drive cost, efficiency and price,
    // NoSpeedControl and IsPeak; 12 is FlowPercent, 14 FlowTime and 16 DemandUnit; 17, 18, 20, 21
    // and 23 are the motor efficiency, rewind, hp and price inputs; 41 is UtilityRate.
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
    case ChangeCode::FixedPressureShare:
        return true;
    default:
        // The range also catches 35 and 36, which ChangeCode does not name.
        return code >= 26 && code <= 39;
    }
}

} // namespace

// The address of the ProgramSwitches() object is kept, so isSwitchOff reads the switches as they
// stand at each call, not as they were here.
TQfnEnergySystemAnalysis::TQfnEnergySystemAnalysis() : mSwitches(&ProgramSwitches()) {}

bool TQfnEnergySystemAnalysis::Create() {
    // State 1 covers the span while the base record is created and the listener added; either
    // failure returns the state to 0 and Create reports false.
    mState = 1;
    // AddListener runs only if the base Create succeeded, because of the short-circuit. Passing
    // this as data lets the static onOwnChange cast back to the analysis.
    if (!TQfnEnergySystem::Create() || !AddListener(&onOwnChange, this)) {
        mState = 0;
        return false;
    }
    mState = 2;
    return true;
}

// Only one project handler is kept, so a second call replaces the first; a null handler stops the
// notices, since invalidate checks for it.
void TQfnEnergySystemAnalysis::SetProjectNotify(InvalidationHandler handler, void* data) {
    mProjectNotify = handler;
    mProjectNotifyData = data;
}

// The record parameter goes unused because the analysis is reached through data, which Create
// registered as this.
void TQfnEnergySystemAnalysis::onOwnChange(void* data, TQfnEnergySystem&, int code) {
    if (invalidatesResults(code)) {
        static_cast<TQfnEnergySystemAnalysis*>(data)->invalidate();
    }
}

// Clearing every bit makes the next accessor of any group recompute it through ensure, so each
// group is dropped, not only those the change touches.
void TQfnEnergySystemAnalysis::invalidate() {
    mValid.reset();
    if (mProjectNotify != nullptr) {
        mProjectNotify(mProjectNotifyData);
    }
}

bool TQfnEnergySystemAnalysis::ApplyProjectSettings(const ProjectSettings& incoming) {
    // The state drops to 1 for the update and returns to 2 on both paths. The comparison is made
    // only when the old settings were in place (state 2), so the first push always invalidates.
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
        // Curves of full-flow rows are skipped, since curveInUse reads 1.0 for those rows, and the
        // loop stops at the first differing curve. For example, if only a full-flow row's curve
        // changed, same stays true and the results are kept.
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
    // Any difference, or a push made before settings were in place, drops all results.
    invalidate();
    // The pushed curves are kept as they came; full-flow rows read 1.0 from
    // curveInUse(). Resolving at use rather than here keeps row 3 right when
    // NoSpeedControl changes after the push (the record's FlowType is set, and
    // pushed, before NoSpeedControl follows it).
    mSettings = incoming;
    mState = 2;
    // Both paths return true, so callers get no failure from this method.
    return true;
}

bool TQfnEnergySystemAnalysis::isSwitchOff(int n) const {
    return mSwitches->IsSwitchOff(n);
}

// Returns the curve value the calculations use at row m and point p, which is 1.0 for full-flow
// rows rather than the pushed curve; returns 0 when not ready or when an index is out of range.
double TQfnEnergySystemAnalysis::ControlCurve(int m, int p) const {
    if (!IsAnalysisReady() || !validRow(m) || !validPoint(p)) {
        return 0.0;
    }
    return curveInUse(m, p);
}

// The bounds check keeps a negative or too-large group away from mValid.test, so such a group
// simply reads as not valid.
bool TQfnEnergySystemAnalysis::IsResultValid(int group) const {
    return group >= 0 && group < GroupCount && mValid.test(static_cast<std::size_t>(group));
}

// The groups are computed in two files: power and energy (TQfnEnergySystemAnalysisPower.cpp),
// then the costs, savings, CO2 and payback built on them (TQfnEnergySystemAnalysisSavings.cpp).
// Kept apart from the accessors so their quick path stays small.
void TQfnEnergySystemAnalysis::compute(Group g) const {
    // This relies on the Group order: every group up to and including GAnnualEnergy belongs to
    // power and energy, and the rest to savings. A new group must be placed on the correct side of
    // GAnnualEnergy.
    if (g <= GAnnualEnergy) {
        computePowerAndEnergy(g);
    } else {
        computeSavings(g);
    }
}

// The values reference points into figures() and is read only after ensure(g), so the group has
// been computed by then. Indices are 1-based: m=2, p=1 reads values[1][0].
double TQfnEnergySystemAnalysis::point(Group g, const PointValues& values, int m, int p) const {
    if (!IsAnalysisReady() || !validRow(m) || !validPoint(p)) {
        return 0.0;
    }
    ensure(g);
    return values[m - 1][p - 1];
}

// This is the per-row form of point: after the same checks and ensure, m=1 reads values[0].
double TQfnEnergySystemAnalysis::row(Group g, const RowValues& values, int m) const {
    if (!IsAnalysisReady() || !validRow(m)) {
        return 0.0;
    }
    ensure(g);
    return values[m - 1];
}

// kYearlyGroup maps each yearly line to the group that fills it; y is a 1-based year column
// checked by validColumn, so y=1 reads index 0.
double TQfnEnergySystemAnalysis::yearly(YearlyLine line, int m, int y) const {
    if (!IsAnalysisReady() || !validRow(m) || !validColumn(y)) {
        return 0.0;
    }
    ensure(kYearlyGroup[line]);
    return figures().mYearly[line][m - 1][y - 1];
}

// This is one figure for the whole record rather than per row, so only readiness is checked.
double TQfnEnergySystemAnalysis::AnnualHours() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GAnnualHours);
    return figures().mAnnualHours;
}
double TQfnEnergySystemAnalysis::AnnualHoursAll() const {
    return all(AnnualHours());
}

double TQfnEnergySystemAnalysis::FlowPercentAt(int m, int p) const {
    return point(GFlow, figures().mFlow, m, p);
}
double TQfnEnergySystemAnalysis::TimePercentAt(int m, int p) const {
    return point(GTimePercent, figures().mTime, m, p);
}
double TQfnEnergySystemAnalysis::OperatingHours(int m, int p) const {
    return point(GHours, figures().mHours, m, p);
}
double TQfnEnergySystemAnalysis::ShaftPower(int m, int p) const {
    return point(GShaftPower, figures().mShaftPower, m, p);
}
double TQfnEnergySystemAnalysis::InputPower(int m, int p) const {
    return point(GInputPower, figures().mInputPower, m, p);
}
double TQfnEnergySystemAnalysis::InputPowerAll(int m, int p) const {
    return all(InputPower(m, p));
}
double TQfnEnergySystemAnalysis::HourlyCost(int m, int p) const {
    return point(GHourlyCost, figures().mHourlyCost, m, p);
}
double TQfnEnergySystemAnalysis::PointCost(int m, int p) const {
    return point(GPointCost, figures().mPointCost, m, p);
}
double TQfnEnergySystemAnalysis::PointEnergy(int m, int p) const {
    return point(GPointEnergy, figures().mPointEnergy, m, p);
}
double TQfnEnergySystemAnalysis::PointEnergyAll(int m, int p) const {
    return all(PointEnergy(m, p));
}
double TQfnEnergySystemAnalysis::AnnualCost(int m) const {
    return row(GAnnualCost, figures().mAnnualCost, m);
}
double TQfnEnergySystemAnalysis::AnnualEnergy(int m) const {
    return row(GAnnualEnergy, figures().mAnnualEnergy, m);
}
double TQfnEnergySystemAnalysis::AnnualEnergyAll(int m) const {
    return all(AnnualEnergy(m));
}

// The single-value figures from here on follow one pattern: a readiness check, then ensure on
// their group, then the cached figure.
double TQfnEnergySystemAnalysis::Co2Factor() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GCo2Factor);
    return figures().mCo2Factor;
}
double TQfnEnergySystemAnalysis::NetDrivePrice() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GNetDrivePrice);
    return figures().mNetDrivePrice;
}
double TQfnEnergySystemAnalysis::InstallationCostValue() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GInstallationCostValue);
    return figures().mInstallationCostValue;
}
double TQfnEnergySystemAnalysis::MotorPowerRebateAmount() const {
    if (!IsAnalysisReady()) {
        return 0.0;
    }
    ensure(GMotorPowerRebateAmount);
    return figures().mMotorPowerRebateAmount;
}

double TQfnEnergySystemAnalysis::AnnualCo2(int m) const {
    return row(GAnnualCo2, figures().mAnnualCo2, m);
}
double TQfnEnergySystemAnalysis::CostSavings(int m) const {
    return row(GCostSavings, figures().mCostSavings, m);
}
double TQfnEnergySystemAnalysis::EnergySavings(int m) const {
    return row(GEnergySavings, figures().mEnergySavings, m);
}
double TQfnEnergySystemAnalysis::Co2Savings(int m) const {
    return row(GCo2Savings, figures().mCo2Savings, m);
}
double TQfnEnergySystemAnalysis::DemandReduction(int m) const {
    return row(GDemandReduction, figures().mDemandReduction, m);
}
double TQfnEnergySystemAnalysis::DemandSavings(int m) const {
    return row(GDemandSavings, figures().mDemandSavings, m);
}
double TQfnEnergySystemAnalysis::DemandRebate(int m) const {
    return row(GDemandRebate, figures().mDemandRebate, m);
}
double TQfnEnergySystemAnalysis::TotalAnnualSavings(int m) const {
    return row(GTotalAnnualSavings, figures().mTotalAnnualSavings, m);
}
double TQfnEnergySystemAnalysis::SimplePayback(int m) const {
    return row(GSimplePayback, figures().mSimplePayback, m);
}
double TQfnEnergySystemAnalysis::PointCo2(int m, int p) const {
    return point(GPointCo2, figures().mPointCo2, m, p);
}
double TQfnEnergySystemAnalysis::PointEnergySavings(int m, int p) const {
    return point(GPointEnergySavings, figures().mPointEnergySavings, m, p);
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
// When ready is false nothing is written, so the caller's series keeps its old values. Otherwise
// slot i receives get(i+1), narrowed to float, which turns 0-based slots into the 1-based point or
// year the getters take: out[0] = get(1).
template <class Out, class Get> void fillSeries(bool ready, Out& out, Get get) {
    if (!ready) {
        return;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(get(static_cast<int>(i) + 1));
    }
}
} // namespace

// The row is checked before the loop, so a bad row leaves the whole series untouched instead of
// filling it with zeros; each point's range is checked inside the getter.
void TQfnEnergySystemAnalysis::InputPowerAllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady() && validRow(m), out, [&](int p) { return InputPowerAll(m, p); });
}
void TQfnEnergySystemAnalysis::PointEnergyAllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady() && validRow(m), out, [&](int p) { return PointEnergyAll(m, p); });
}
void TQfnEnergySystemAnalysis::PointCo2AllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady() && validRow(m), out, [&](int p) { return PointCo2All(m, p); });
}
void TQfnEnergySystemAnalysis::PointEnergySavingsAllArray(int m, PointSeries& out) const {
    fillSeries(IsAnalysisReady() && validRow(m), out,
               [&](int p) { return PointEnergySavingsAll(m, p); });
}
// Here the slots are year columns: slot i holds NetSavingsAll(m, i+1).
void TQfnEnergySystemAnalysis::NetSavingsAllArray(int m, ColumnSeries& out) const {
    fillSeries(IsAnalysisReady() && validRow(m), out, [&](int y) { return NetSavingsAll(m, y); });
}
