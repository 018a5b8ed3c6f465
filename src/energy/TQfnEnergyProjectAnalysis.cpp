/*
 * Holds 250 system analyses, the settings and control curves they share, and project totals summed
 * over systems 1..SystemCount. Setters change a shared value only on a ready project, then push
 * the settings to every system in use. Each system reports back through two hooks: a type change
 * re-pushes that system's curves, and an invalidation trims the running sums from that system on.
 * Totals are computed per group on demand by ensure and marked in a bitset; a settings change, a
 * system invalidation or a new system count clears the marks. Create must succeed before any
 * setter, push or total does anything.
 */
#include "TQfnEnergyProjectAnalysis.h"

#include "FeatureSwitches.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A payback of infinity: the savings (plus recurring rebates) are not positive, so the cost is
// never recovered.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Public indices are 1-based: each check admits 1 up to the dimension's count, and callers
// subtract 1 afterwards.
bool validRow(int m) {
    return m >= 1 && m <= TQfnEnergyProjectAnalysis::RowCount;
}
bool validColumn(int y) {
    return y >= 1 && y <= TQfnEnergyProjectAnalysis::ColumnCount;
}
bool validApplication(int a) {
    return a >= 1 && a <= TQfnEnergyProjectAnalysis::ApplicationCount;
}
bool validSlot(int s) {
    return s >= 1 && s <= TQfnEnergyProjectAnalysis::SlotCount;
}
bool validPoint(int p) {
    return p >= 1 && p <= TQfnEnergyProjectAnalysis::PointCount;
}

} // namespace

TQfnEnergyProjectAnalysis::TQfnEnergyProjectAnalysis(const int& systemCount)
    : TQfnEnergyProjectAnalysis(systemCount, ProgramSwitches()) {}

// Keeps a reference to systemCount and the address of switches, so both must outlive the project.
TQfnEnergyProjectAnalysis::TQfnEnergyProjectAnalysis(const int& systemCount,
                                                     const FeatureSwitches& switches)
    : mSystemCount(systemCount), mSwitches(&switches) {}

// Builds all 250 analyses, in use or not, while in state 1; a failing Create or AddListener leaves
// state 0 and returns false, keeping the systems made so far. Each system gets a listener for type
// changes and an invalidation hook that carries its slot, so the project knows which system spoke.
bool TQfnEnergyProjectAnalysis::Create() {
    mState = 1;
    // Default-initialised: each system sets every member itself, so no zeroing first.
    mSystems.reset(new std::array<Analysis, MaxSystems>);
    for (int i = 0; i < MaxSystems; ++i) {
        Analysis& system = (*mSystems)[i];
        system.UseSwitches(*mSwitches);
        if (!system.Create() || !system.AddListener(&onSystemChange, this)) {
            mState = 0;
            return false;
        }
        // The slot is filled before its address is handed over; mSlots is a fixed member array and
        // the project cannot be copied, so that address stays valid for the project's life.
        mSlots[i] = {this, i + 1};
        system.SetProjectNotify(&onSystemInvalidated, &mSlots[i]);
    }
    // Start-up values of the program-wide project; the setup fills the other curves.
    for (auto& application : mControlCurve) {
        // Only the across-the-line slot gets values here, 1.0 at every point for all three
        // applications; every other slot stays 0 until set.
        application[SlotAcrossTheLine - 1].fill(1.0);
    }
    // Runs while the project is still in state 1, so any ApplicationType or FlowType change the
    // defaults report reaches onSystemChange but pushes nothing.
    for (Analysis& system : *mSystems) {
        system.ApplyDefaults();
    }
    mState = 2;
    return true;
}

int TQfnEnergyProjectAnalysis::SystemCount() const {
    // Clamped so a count outside 0..250 never walks past the array: 300 reads as 250, -1 as 0.
    return std::clamp(mSystemCount, 0, MaxSystems);
}

// Answers for all 250 slots, in use or not; null before Create or outside 1..250.
TQfnEnergySystemAnalysis* TQfnEnergyProjectAnalysis::System(int i) {
    return (mSystems && i >= 1 && i <= MaxSystems) ? &(*mSystems)[i - 1] : nullptr;
}
const TQfnEnergySystemAnalysis* TQfnEnergyProjectAnalysis::System(int i) const {
    return (mSystems && i >= 1 && i <= MaxSystems) ? &(*mSystems)[i - 1] : nullptr;
}

bool TQfnEnergyProjectAnalysis::IsSystemInUse(int i) const {
    return i >= 1 && i <= MaxSystems && i <= SystemCount();
}

double TQfnEnergyProjectAnalysis::ControlCurve(int a, int slot, int p) const {
    if (!validApplication(a) || !validSlot(slot) || !validPoint(p)) {
        return 0.0;
    }
    return mControlCurve[a - 1][slot - 1][p - 1];
}

// Slot 2 and a project that is not ready are refused. Each point that really changes pushes all
// settings to every system in use and drops every total, so a whole curve costs one push per
// changed point.
void TQfnEnergyProjectAnalysis::SetControlCurve(int a, int slot, int p, double value) {
    if (!IsReady() || !validApplication(a) || !validSlot(slot) || slot == SlotUnused ||
        !validPoint(p)) {
        return;
    }
    double& stored = mControlCurve[a - 1][slot - 1][p - 1];
    if (stored != value) {
        stored = value;
        PushSettings();
    }
}

// Copies one slot between applications point by point through SetControlCurve, so its guards and
// pushes apply per point. Returns true for any valid indices, also when target equals source and
// nothing is copied.
bool TQfnEnergyProjectAnalysis::CopyControlCurve(int target, int slot, int source) {
    if (!validApplication(target) || !validSlot(slot) || !validApplication(source)) {
        return false;
    }
    if (target != source) {
        for (int p = 1; p <= PointCount; ++p) {
            SetControlCurve(target, slot, p, ControlCurve(source, slot, p));
        }
    }
    return true;
}

namespace {
// Reports whether it wrote, so a setter pushes or invalidates only on a real change.
template <class T> bool storeChanged(T& field, T value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}
} // namespace

// Each of these setters acts only on a ready project with a differing value, then pushes every
// shared setting to every system in use, which also drops all project totals.
void TQfnEnergyProjectAnalysis::SetCo2Source(std::int32_t v) {
    if (IsReady() && storeChanged(mCo2Source, v)) {
        PushSettings();
    }
}
void TQfnEnergyProjectAnalysis::SetCo2FactorCoal(double v) {
    if (IsReady() && storeChanged(mCo2FactorCoal, v)) {
        PushSettings();
    }
}
void TQfnEnergyProjectAnalysis::SetCo2FactorUserDefined(double v) {
    if (IsReady() && storeChanged(mCo2FactorUserDefined, v)) {
        PushSettings();
    }
}
void TQfnEnergyProjectAnalysis::SetCo2FactorNaturalGas(double v) {
    if (IsReady() && storeChanged(mCo2FactorNaturalGas, v)) {
        PushSettings();
    }
}
void TQfnEnergyProjectAnalysis::SetCo2FactorOil(double v) {
    if (IsReady() && storeChanged(mCo2FactorOil, v)) {
        PushSettings();
    }
}
// Zero, negative and NaN ratios fail the test and are ignored.
void TQfnEnergyProjectAnalysis::SetKwPerKva(double v) {
    if (IsReady() && v > 0.0 && storeChanged(mKwPerKva, v)) {
        PushSettings();
    }
}
void TQfnEnergyProjectAnalysis::SetCumulativePayback(bool v) {
    if (IsReady() && storeChanged(mCumulativePayback, v)) {
        PushSettings();
    }
}
void TQfnEnergyProjectAnalysis::SetPowerInKw(bool v) {
    if (IsReady() && storeChanged(mPowerInKw, v)) {
        PushSettings();
    }
}
// The incentive enters only the project totals, so the systems keep their results.
void TQfnEnergyProjectAnalysis::SetIncentiveRebate(float v) {
    // Negative and NaN rebates are ignored.
    if (IsReady() && v >= 0.0f && storeChanged(mIncentiveRebate, v)) {
        invalidate();
    }
}
void TQfnEnergyProjectAnalysis::SetIncentiveRebateInterval(std::int16_t v) {
    if (IsReady() && storeChanged(mIncentiveRebateInterval, v)) {
        invalidate();
    }
}

// Picks the curves for system i from its own types: ApplicationType + 1 selects the application
// and FlowType + 3 the slot, so flow types 0..4 map to slots 3..7, flow type 4 landing on the
// across-the-line slot. Example: ApplicationType 1 with FlowType 2 sends application 2's slot 5.
// Any other type returns false before anything is sent.
bool TQfnEnergyProjectAnalysis::PushSettingsTo(int i) {
    if (!IsReady() || !IsSystemInUse(i)) {
        return false;
    }
    Analysis& s = *System(i);
    const int a = s.ApplicationType() + 1;
    const int b = s.FlowType() + 3;
    if (!validApplication(a) || b < 3 || b > SlotCount) {
        return false;
    }
    ProjectSettings settings;
    settings.Co2Source = mCo2Source;
    settings.Co2FactorUserDefined = mCo2FactorUserDefined;
    settings.Co2FactorCoal = mCo2FactorCoal;
    settings.Co2FactorNaturalGas = mCo2FactorNaturalGas;
    settings.Co2FactorOil = mCo2FactorOil;
    settings.KwPerKva = mKwPerKva;
    settings.CumulativePayback = mCumulativePayback;
    settings.PowerInKw = mPowerInKw;
    const auto& curves = mControlCurve[a - 1];
    // The system receives three curves in a fixed order: the drive slot, slot 2, then the
    // flow-type slot.
    settings.Curves[0] = curves[SlotDrive - 1];
    settings.Curves[1] = curves[SlotUnused - 1];
    settings.Curves[2] = curves[b - 1];
    return s.ApplyProjectSettings(settings);
}

// Totals are dropped before the first push, so they are gone even if a push fails. The loop stops
// at the first failing system, leaving later systems with their old settings; with no systems in
// use nothing is pushed or dropped.
bool TQfnEnergyProjectAnalysis::PushSettings() {
    const int count = SystemCount();
    if (!IsReady() || count <= 0) {
        return false;
    }
    invalidate();
    for (int i = 1; i <= count; ++i) {
        if (!PushSettingsTo(i)) {
            return false;
        }
    }
    return true;
}

// Only application and flow type matter, as they choose which curves a system gets. The record is
// found by address among the systems in use; a system past SystemCount gets no push, though totals
// are still dropped.
void TQfnEnergyProjectAnalysis::onSystemChange(void* data, TQfnEnergySystem& record, int code) {
    auto* project = static_cast<TQfnEnergyProjectAnalysis*>(data);
    if (code != ChangeCode::ApplicationType && code != ChangeCode::FlowType) {
        return;
    }
    const int count = project->SystemCount();
    if (!project->IsReady() || count < 1) {
        return;
    }
    project->invalidate();
    for (int i = 1; i <= count; ++i) {
        if (project->System(i) == &record) {
            project->PushSettingsTo(i);
            return;
        }
    }
}

// Sets every group's progress to at most index - 1, so the next total re-adds from this system on.
// Example: sums current up to system 10 and system 5 invalidated: progress becomes 4 and systems
// 5..10 are added again.
void TQfnEnergyProjectAnalysis::onSystemInvalidated(void* data) {
    const auto* slot = static_cast<const SystemSlot*>(data);
    TQfnEnergyProjectAnalysis& project = *slot->project;
    for (int& upTo : project.mRunningUpTo) {
        upTo = std::min(upTo, slot->index - 1);
    }
    project.invalidate();
}

// A group counts as valid only if its bit is set and it was computed for the current system count.
bool TQfnEnergyProjectAnalysis::IsResultValid(int group) const {
    return group >= 0 && group < GroupCount && mTotalsCount == SystemCount() &&
           mValid.test(static_cast<std::size_t>(group));
}

// A count change clears the valid bits but keeps mRunningUpTo: the stored running sums stay
// correct for their systems, so a grown count adds only the new systems and a shrunk one reads an
// earlier row.
void TQfnEnergyProjectAnalysis::ensure(Group g) const {
    // The system count lives outside the project and changes without telling it:
    // totals computed for another count are not current.
    if (SystemCount() != mTotalsCount) {
        mValid.reset();
        mTotalsCount = SystemCount();
    }
    // compute may ensure other groups first (payback needs three, rebates and net savings need the
    // incentive); the bit is set only after compute returns.
    if (!mValid.test(g)) {
        compute(g);
        mValid.set(g);
    }
}

// The project totals that add up one figure of every system in use.
constexpr std::array<TQfnEnergyProjectAnalysis::SummedFigure, 13>
    TQfnEnergyProjectAnalysis::kSummedFigures{{
        {GEnergy, Analysis::GAnnualEnergy, &Analysis::Figures::mAnnualEnergy},
        {GEnergySavings, Analysis::GEnergySavings, &Analysis::Figures::mEnergySavings},
        {GAnnualSavings, Analysis::GTotalAnnualSavings, &Analysis::Figures::mTotalAnnualSavings},
        {GCostSavings, Analysis::GCostSavings, &Analysis::Figures::mCostSavings},
        {GCo2, Analysis::GAnnualCo2, &Analysis::Figures::mAnnualCo2},
        {GCo2Savings, Analysis::GCo2Savings, &Analysis::Figures::mCo2Savings},
        {GEnergyCostSavings, Analysis::YEnergyCostSavings},
        {GDemandChargeSavings, Analysis::YDemandChargeSavings},
        {GDriveCost, Analysis::YDriveCost},
        {GInstallationCost, Analysis::YInstallationCost},
        {GTotalCost, Analysis::YTotalCost},
        {GRebates, Analysis::YRebates, Incentive::PerColumn},
        {GNetSavings, Analysis::YNetSavings, Incentive::LikeNetSavings},
    }};

void TQfnEnergyProjectAnalysis::compute(Group g) const {
    if (g == GIncentive) {
        computeIncentive();
    } else if (g == GPayback) {
        computePayback();
    } else {
        // Expands over all 13 table entries and runs the one whose group is g; every group other
        // than incentive and payback has an entry.
        sumFigure(g, std::make_index_sequence<kSummedFigures.size()>{});
    }
}

// The table is walked at compile time, so each figure's running sum knows its layout
// and where the systems keep it.
template <std::size_t... Index>
void TQfnEnergyProjectAnalysis::sumFigure(Group g, std::index_sequence<Index...>) const {
    ((kSummedFigures[Index].group == g ? sumOverSystems<Index>() : void()), ...);
}

// A per-row figure gives RowCount values; a five-year line gives RowCount * ColumnCount, read from
// the start of the line's first row, so the line's rows must lie one after another as Totals lays
// them out.
template <std::size_t Index> void TQfnEnergyProjectAnalysis::sumOverSystems() const {
    constexpr SummedFigure figure = kSummedFigures[Index];
    Totals& total = mTotals[figure.group];
    if constexpr (figure.row != nullptr) {
        runningSum<RowCount>(
            figure.group, figure.source,
            [](const Analysis& a) -> const double* { return (a.figures().*figure.row).data(); },
            total.data());
    } else {
        runningSum<RowCount * ColumnCount>(
            figure.group, figure.source,
            [](const Analysis& a) -> const double* {
                return a.figures().mYearly[figure.line][0].data();
            },
            total.data());
    }
    // The incentive goes onto the copy in mTotals, never into the running sums, so a recomputation
    // does not add it twice.
    if constexpr (figure.incentive != Incentive::None) {
        ensure(GIncentive);
        addIncentive(total, figure.incentive);
    }
}

// Each total element is summed over the systems in order 1..SystemCount, continuing
// from the last system whose running sum is still current.
template <int Cells, class Values>
void TQfnEnergyProjectAnalysis::runningSum(Group g, Analysis::Group source, Values values,
                                           double* total) const {
    constexpr int cells = Cells;
    std::vector<double>& running = mRunning[g];
    // Allocated once per group, 250 rows of cells each; row k (0-based) holds the total of systems
    // 1..k+1.
    if (running.empty()) {
        running.assign(static_cast<std::size_t>(MaxSystems * cells), 0.0);
    }
    const int count = SystemCount();
    // Starts at the first system not yet summed. Each figure is weighted by the system's
    // NumberOfSystems: energies 10 with n = 2, then 5 with n = 1, give rows 20 and 25 and a total
    // of 25.
    for (int k = mRunningUpTo[g]; k < count; ++k) {
        const Analysis& s = (*mSystems)[k];
        // The system's own group is brought up to date before its values are read.
        s.ensure(source);
        const double n = s.NumberOfSystems();
        // Distinct rows of the running sums and the system's own values: no aliasing, so
        // the element loops vectorise.
        const double* __restrict v = values(s);
        double* __restrict current = running.data() + k * cells;
        if (k == 0) {
            for (int i = 0; i < cells; ++i) {
                current[i] = 0.0 + v[i] * n;
            }
        } else {
            const double* __restrict previous = current - cells;
            for (int i = 0; i < cells; ++i) {
                current[i] = previous[i] + v[i] * n;
            }
        }
    }
    // The max keeps progress past a shrunk count, since those rows stay correct for when the count
    // grows again.
    mRunningUpTo[g] = std::max(mRunningUpTo[g], count);
    // With no systems in use every cell of the total is 0.
    if (count == 0) {
        std::fill_n(total, cells, 0.0);
    } else {
        std::copy_n(running.data() + (count - 1) * cells, cells, total);
    }
}

// Adds the incentive cell by cell on every row. Under LikeNetSavings with cumulative payback,
// 0-based columns 2..5 also get the incentive of columns 1..y-1: with 100 in columns 1..5, column
// 2 gains 200 and column 5 gains 500, while columns 0 and 6 gain only their own.
void TQfnEnergyProjectAnalysis::addIncentive(Totals& total, Incentive how) const {
    const Totals& incentive = mTotals[GIncentive];
    for (int m = 0; m < RowCount; ++m) {
        double* v = total.data() + m * ColumnCount;
        const double* inc = incentive.data() + m * ColumnCount;
        for (int y = 0; y < ColumnCount; ++y) {
            v[y] += inc[y];
        }
        // The systems' net savings are already cumulative under this setting; the
        // incentive of the earlier years is accumulated the same way.
        if (how == Incentive::LikeNetSavings && mCumulativePayback) {
            for (int y = 2; y <= 5; ++y) {
                double earlier = 0.0;
                for (int j = 1; j < y; ++j) {
                    earlier += inc[j];
                }
                v[y] += earlier;
            }
        }
    }
}

// The same columns go onto every row. With a rebate of 100, interval 1 gives 100, 100, 0, 0, 0, 0,
// 100; any other interval gives 0, 100, 100, 100, 100, 100, 500, so in both layouts the last
// column holds the sum of columns 1..5.
void TQfnEnergyProjectAnalysis::computeIncentive() const {
    const double i = mIncentiveRebate;
    const std::array<double, ColumnCount> columns =
        mIncentiveRebateInterval == 1
            ? std::array<double, ColumnCount>{i, i, 0.0, 0.0, 0.0, 0.0, i}
            : std::array<double, ColumnCount>{0.0, i, i, i, i, i, 5.0 * i};
    Totals& total = mTotals[GIncentive];
    for (int m = 0; m < RowCount; ++m) {
        std::copy(columns.begin(), columns.end(), total.begin() + m * ColumnCount);
    }
}

// The payback is one-time only while every system in use has a nonzero MotorPowerRebateInterval,
// and also with no systems. Cost and rebates are read at column 1 of their rows. One-time: cost
// 1000, rebates 200 and savings 400 give (1000 - 200) / 400 = 2; rebates covering the cost give 0,
// but non-positive savings give infinity first. Otherwise 1000 / (200 + 400) ≈ 1.67.
void TQfnEnergyProjectAnalysis::computePayback() const {
    ensure(GCostSavings);
    ensure(GTotalCost);
    ensure(GRebates);
    bool oneTime = true;
    for (int k = 1; k <= SystemCount(); ++k) {
        if (System(k)->MotorPowerRebateInterval() == 0) {
            oneTime = false;
            break;
        }
    }
    for (int m = 0; m < RowCount; ++m) {
        const double savings = mTotals[GCostSavings][m];
        const double cost = mTotals[GTotalCost][m * ColumnCount + 1];
        const double rebates = mTotals[GRebates][m * ColumnCount + 1];
        double& payback = mTotals[GPayback][m];
        if (oneTime) {
            const double x = cost - rebates;
            payback = savings <= 0.0 ? kNever : (x <= 0.0 ? 0.0 : x / savings);
        } else {
            const double y = rebates + savings;
            payback = y <= 0.0 ? kNever : cost / y;
        }
    }
}

// Per-row groups keep their values in the first RowCount cells of Totals.
double TQfnEnergyProjectAnalysis::row(Group g, int m) const {
    if (!IsReady() || !validRow(m)) {
        return 0.0;
    }
    ensure(g);
    return mTotals[g][m - 1];
}

// Cell (m, y) sits at (m - 1) * ColumnCount + (y - 1): row 2, column 3 reads cell ColumnCount + 2.
double TQfnEnergyProjectAnalysis::yearly(Group g, int m, int y) const {
    if (!IsReady() || !validRow(m) || !validColumn(y)) {
        return 0.0;
    }
    ensure(g);
    return mTotals[g][(m - 1) * ColumnCount + (y - 1)];
}

double TQfnEnergyProjectAnalysis::ProjectEnergy(int m) const {
    return row(GEnergy, m);
}
double TQfnEnergyProjectAnalysis::ProjectEnergySavings(int m) const {
    return row(GEnergySavings, m);
}
double TQfnEnergyProjectAnalysis::ProjectAnnualSavings(int m) const {
    return row(GAnnualSavings, m);
}
double TQfnEnergyProjectAnalysis::ProjectCostSavings(int m) const {
    return row(GCostSavings, m);
}
double TQfnEnergyProjectAnalysis::ProjectCo2(int m) const {
    return row(GCo2, m);
}
double TQfnEnergyProjectAnalysis::ProjectCo2Savings(int m) const {
    return row(GCo2Savings, m);
}
// May return infinity when the cost is never recovered.
double TQfnEnergyProjectAnalysis::ProjectPayback(int m) const {
    return row(GPayback, m);
}
double TQfnEnergyProjectAnalysis::ProjectEnergyCostSavings(int m, int y) const {
    return yearly(GEnergyCostSavings, m, y);
}
double TQfnEnergyProjectAnalysis::ProjectDemandChargeSavings(int m, int y) const {
    return yearly(GDemandChargeSavings, m, y);
}
double TQfnEnergyProjectAnalysis::ProjectDriveCost(int m, int y) const {
    return yearly(GDriveCost, m, y);
}
double TQfnEnergyProjectAnalysis::ProjectInstallationCost(int m, int y) const {
    return yearly(GInstallationCost, m, y);
}
// The plain per-column incentive, without the cumulative adding that net savings may carry.
double TQfnEnergyProjectAnalysis::ProjectIncentive(int m, int y) const {
    return yearly(GIncentive, m, y);
}
double TQfnEnergyProjectAnalysis::ProjectRebates(int m, int y) const {
    return yearly(GRebates, m, y);
}
double TQfnEnergyProjectAnalysis::ProjectTotalCost(int m, int y) const {
    return yearly(GTotalCost, m, y);
}
double TQfnEnergyProjectAnalysis::ProjectNetSavings(int m, int y) const {
    return yearly(GNetSavings, m, y);
}

// A row out of range leaves out untouched; on a project that is not ready every value is 0. Values
// are narrowed to float.
void TQfnEnergyProjectAnalysis::ProjectNetSavingsArray(int m,
                                                       std::array<float, ColumnCount>& out) const {
    if (!validRow(m)) {
        return;
    }
    for (int y = 1; y <= ColumnCount; ++y) {
        out[static_cast<std::size_t>(y - 1)] = static_cast<float>(ProjectNetSavings(m, y));
    }
}
