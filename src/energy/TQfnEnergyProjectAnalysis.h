#pragma once
// The project: 250 system analyses, the settings and control curves they share, and
// the project totals per control-method row over the systems in use.

#include "TQfnEnergySystemAnalysis.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class FeatureSwitches;

class TQfnEnergyProjectAnalysis {
public:
    static constexpr int MaxSystems = 250;
    static constexpr int ApplicationCount = 3;
    static constexpr int SlotCount = 7;
    static constexpr int SlotDrive = 1;
    static constexpr int SlotUnused = 2;
    static constexpr int SlotAcrossTheLine = 7;
    static constexpr int RowCount = TQfnEnergySystemAnalysis::RowCount;
    static constexpr int ColumnCount = TQfnEnergySystemAnalysis::ColumnCount;
    static constexpr int PointCount = TQfnEnergySystem::PointCount;

    // systemCount is the program-wide number of systems in use (0..250); the project
    // reads it at every total and push and never keeps a copy.
    explicit TQfnEnergyProjectAnalysis(const int& systemCount);
    TQfnEnergyProjectAnalysis(const int& systemCount, const FeatureSwitches& switches);
    TQfnEnergyProjectAnalysis(const TQfnEnergyProjectAnalysis&) = delete;
    TQfnEnergyProjectAnalysis& operator=(const TQfnEnergyProjectAnalysis&) = delete;

    bool Create();
    std::uint8_t State() const { return mState; }
    bool IsReady() const { return mState == 2; }

    TQfnEnergySystemAnalysis* System(int i);
    const TQfnEnergySystemAnalysis* System(int i) const;
    bool IsSystemInUse(int i) const;
    int SystemCount() const;

    // Curves: a = ApplicationType + 1 (1..3), slot 1..7, point 1..10.
    double ControlCurve(int a, int slot, int p) const;
    void SetControlCurve(int a, int slot, int p, double value);
    bool CopyControlCurve(int targetApplication, int slot, int sourceApplication);

    std::int32_t Co2Source() const { return mCo2Source; }
    double Co2FactorCoal() const { return mCo2FactorCoal; }
    double Co2FactorUserDefined() const { return mCo2FactorUserDefined; }
    double Co2FactorNaturalGas() const { return mCo2FactorNaturalGas; }
    double Co2FactorOil() const { return mCo2FactorOil; }
    double KwPerKva() const { return mKwPerKva; }
    bool CumulativePayback() const { return mCumulativePayback; }
    bool PowerInKw() const { return mPowerInKw; }
    float IncentiveRebate() const { return mIncentiveRebate; }
    std::int16_t IncentiveRebateInterval() const { return mIncentiveRebateInterval; }

    void SetCo2Source(std::int32_t value);
    void SetCo2FactorCoal(double value);
    void SetCo2FactorUserDefined(double value);
    void SetCo2FactorNaturalGas(double value);
    void SetCo2FactorOil(double value);
    void SetKwPerKva(double value);
    void SetCumulativePayback(bool value);
    void SetPowerInKw(bool value);
    void SetIncentiveRebate(float value);
    void SetIncentiveRebateInterval(std::int16_t value);

    bool PushSettings();
    bool PushSettingsTo(int i);

    // Totals over systems 1..SystemCount: 0 when not ready or an index is out of range.
    double ProjectEnergy(int m) const;
    double ProjectEnergySavings(int m) const;
    double ProjectAnnualSavings(int m) const;
    double ProjectCostSavings(int m) const;
    double ProjectCo2(int m) const;
    double ProjectCo2Savings(int m) const;
    double ProjectPayback(int m) const;
    double ProjectEnergyCostSavings(int m, int y) const;
    double ProjectDemandChargeSavings(int m, int y) const;
    double ProjectDriveCost(int m, int y) const;
    double ProjectInstallationCost(int m, int y) const;
    double ProjectIncentive(int m, int y) const;
    double ProjectRebates(int m, int y) const;
    double ProjectTotalCost(int m, int y) const;
    double ProjectNetSavings(int m, int y) const;
    void ProjectNetSavingsArray(int m, std::array<float, ColumnCount>& out) const;

    bool IsResultValid(int group) const;

private:
    using Analysis = TQfnEnergySystemAnalysis;
    // A group's totals: one per row, or one per row and column, row by row.
    using Totals = std::array<double, RowCount * ColumnCount>;

    enum Group : int {
        GEnergy = 0,
        GEnergySavings = 1,
        GAnnualSavings = 2,
        GEnergyCostSavings = 3,
        GDemandChargeSavings = 4,
        GDriveCost = 5,
        GInstallationCost = 6,
        GIncentive = 7,
        GRebates = 8,
        GTotalCost = 9,
        GNetSavings = 10,
        GCostSavings = 11,
        GPayback = 12,
        GCo2 = 13,
        GCo2Savings = 14,
        GroupCount = 16
    };

    // How the project incentive enters a summed total.
    enum class Incentive : std::uint8_t {
        None,
        PerColumn,
        // Per column, and accumulated over the years as the systems' net savings are
        // when the payback is cumulative.
        LikeNetSavings
    };

    // A total that is the sum of one figure over the systems: the system's group that
    // computes the figure and where the system keeps it.
    struct SummedFigure {
        // A value per row.
        constexpr SummedFigure(Group total, Analysis::Group computedBy,
                               Analysis::RowValues Analysis::Figures::*values)
            : group(total), source(computedBy), row(values) {}
        // A line of the five-year table.
        constexpr SummedFigure(Group total, Analysis::YearlyLine yearly,
                               Incentive withIncentive = Incentive::None)
            : group(total), source(Analysis::kYearlyGroup[yearly]), line(yearly),
              incentive(withIncentive) {}

        Group group;
        Analysis::Group source;
        Analysis::RowValues Analysis::Figures::*row = nullptr; // null for a five-year line
        Analysis::YearlyLine line = Analysis::YearlyLineCount;
        Incentive incentive = Incentive::None;
    };
    static const std::array<SummedFigure, 13> kSummedFigures;

    // Identifies the system behind an analysis' invalidation call.
    struct SystemSlot {
        TQfnEnergyProjectAnalysis* project;
        int index; // 1..250
    };

    static void onSystemChange(void* data, TQfnEnergySystem& record, int code);
    static void onSystemInvalidated(void* data);
    void invalidate() { mValid.reset(); }
    void ensure(Group g) const;
    void compute(Group g) const;
    template <std::size_t... Index> void sumFigure(Group g, std::index_sequence<Index...>) const;
    template <std::size_t Index> void sumOverSystems() const;
    // values(analysis) gives the system's Cells figures of the group, in total's layout.
    template <int Cells, class Values>
    void runningSum(Group g, Analysis::Group source, Values values, double* total) const;
    void addIncentive(Totals& total, Incentive how) const;
    void computeIncentive() const;
    void computePayback() const;
    double row(Group g, int m) const;
    double yearly(Group g, int m, int y) const;

    const int& mSystemCount;
    const FeatureSwitches* mSwitches;
    std::uint8_t mState = 0;
    std::array<std::array<std::array<double, PointCount>, SlotCount>, ApplicationCount>
        mControlCurve{};
    bool mCumulativePayback = true;
    bool mPowerInKw = false;
    // Heap-held so a project can live on the stack in tests and tools.
    std::unique_ptr<std::array<Analysis, MaxSystems>> mSystems;
    std::int32_t mCo2Source = 0;
    double mCo2FactorCoal = 0;
    double mCo2FactorUserDefined = 1.0;
    double mCo2FactorNaturalGas = 0;
    double mCo2FactorOil = 0;
    double mKwPerKva = 0.98;
    float mIncentiveRebate = 0;
    std::int16_t mIncentiveRebateInterval = 1;

    std::array<SystemSlot, MaxSystems> mSlots{};
    mutable std::bitset<GroupCount> mValid;
    mutable int mTotalsCount = 0; // system count the valid totals were computed for
    // Running sums per summed group: after system k they hold the total of systems
    // 1..k, added in that order. An edit of system k leaves those of 1..k-1 current,
    // so re-reading totals adds up only from the edited system on.
    mutable std::array<std::vector<double>, GroupCount> mRunning;
    mutable std::array<int, GroupCount> mRunningUpTo{};
    mutable std::array<Totals, GroupCount> mTotals{};
};
