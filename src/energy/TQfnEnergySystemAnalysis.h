#pragma once
// A system record that computes its results lazily: power, hours, energy and cost
// at every duty-cycle point for seven control-method rows, then savings, CO2,
// five-year cash flow and payback. Each result group is computed once for all rows
// and points and kept until an input or a pushed setting changes.

#include "TQfnEnergySystem.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>

class FeatureSwitches;
class TQfnEnergyProjectAnalysis;

// Settings the project pushes into each of its analyses.
struct ProjectSettings {
    static constexpr int RowCount = 7;
    static constexpr int PointCount = 10;

    std::int32_t Co2Source = 0;
    double Co2FactorUserDefined = 0;
    double Co2FactorCoal = 0;
    double Co2FactorNaturalGas = 0;
    double Co2FactorOil = 0;
    double KwPerKva = 0;
    bool CumulativePayback = false;
    bool PowerInKw = false;
    // Row 1 drive efficiency in %, rows 2..7 control-curve fractions.
    std::array<std::array<double, PointCount>, RowCount> Curves{};
};

using InvalidationHandler = void (*)(void* data);

class TQfnEnergySystemAnalysis : public TQfnEnergySystem {
public:
    static constexpr int RowCount = 7;
    static constexpr int ColumnCount = 7;
    static constexpr int RowVfd = 1;
    static constexpr int RowAcrossTheLine = 2;
    static constexpr int RowExisting = 3;

    // Reads the program-wide feature switches unless told otherwise.
    TQfnEnergySystemAnalysis();
    void UseSwitches(const FeatureSwitches& switches) { mSwitches = &switches; }

    bool Create();
    // The analysis' own state, separate from the record's.
    std::uint8_t State() const { return mState; }
    bool IsAnalysisReady() const { return mState == 2; }

    bool ApplyProjectSettings(const ProjectSettings& settings);
    void SetProjectNotify(InvalidationHandler handler, void* data);

    // Settings as last pushed.
    std::int32_t Co2Source() const { return mSettings.Co2Source; }
    double KwPerKva() const { return mSettings.KwPerKva; }
    bool CumulativePayback() const { return mSettings.CumulativePayback; }
    bool PowerInKw() const { return mSettings.PowerInKw; }

    // Every accessor gives 0 when the analysis is not ready or an index is out of
    // range (rows m 1..7, points p 1..10, columns y 1..7), and then computes nothing.
    double AnnualHours() const;
    double AnnualHoursAll() const;
    double FlowPercentAt(int m, int p) const;
    double TimePercentAt(int m, int p) const;
    double OperatingHours(int m, int p) const;
    double ShaftPower(int m, int p) const;
    double InputPower(int m, int p) const;
    double InputPowerAll(int m, int p) const;
    double HourlyCost(int m, int p) const;
    double PointCost(int m, int p) const;
    double PointEnergy(int m, int p) const;
    double PointEnergyAll(int m, int p) const;
    double AnnualCost(int m) const;
    double AnnualEnergy(int m) const;
    double AnnualEnergyAll(int m) const;
    double ControlCurve(int m, int p) const;
    bool IsFullFlow(int m) const;

    double Co2Factor() const;
    double NetDrivePrice() const;
    double InstallationCostValue() const;
    double MotorPowerRebateAmount() const;

    double AnnualCo2(int m) const;
    double CostSavings(int m) const;
    double EnergySavings(int m) const;
    double Co2Savings(int m) const;
    double DemandReduction(int m) const;
    double DemandSavings(int m) const;
    double DemandRebate(int m) const;
    double TotalAnnualSavings(int m) const;
    double SimplePayback(int m) const;

    double PointCo2(int m, int p) const;
    double PointEnergySavings(int m, int p) const;

    double DriveCost(int m, int y) const;
    double TotalCost(int m, int y) const;
    double InstallationCost(int m, int y) const;
    double NetSavings(int m, int y) const;
    double EnergyCostSavings(int m, int y) const;
    double DemandChargeSavings(int m, int y) const;
    double TotalSavings(int m, int y) const;
    double Rebates(int m, int y) const;

    double AnnualCo2All(int m) const;
    double CostSavingsAll(int m) const;
    double EnergySavingsAll(int m) const;
    double Co2SavingsAll(int m) const;
    double DemandSavingsAll(int m) const;
    double TotalAnnualSavingsAll(int m) const;
    double PointCo2All(int m, int p) const;
    double PointEnergySavingsAll(int m, int p) const;
    double DriveCostAll(int m, int y) const;
    double InstallationCostAll(int m, int y) const;
    double TotalCostAll(int m, int y) const;
    double NetSavingsAll(int m, int y) const;
    double EnergyCostSavingsAll(int m, int y) const;
    double DemandChargeSavingsAll(int m, int y) const;
    double RebatesAll(int m, int y) const;

    // Chart series of one row; the output is untouched for a row outside 1..7.
    using PointSeries = std::array<float, PointCount>;
    using ColumnSeries = std::array<float, ColumnCount>;
    void InputPowerAllArray(int m, PointSeries& out) const;
    void PointEnergyAllArray(int m, PointSeries& out) const;
    void PointCo2AllArray(int m, PointSeries& out) const;
    void PointEnergySavingsAllArray(int m, PointSeries& out) const;
    void NetSavingsAllArray(int m, ColumnSeries& out) const;

    // Which result groups are current; lets callers see what a change recomputes.
    bool IsResultValid(int group) const;

private:
    friend class TQfnEnergyProjectAnalysis;

    // The power and energy groups (up to GAnnualEnergy) come before the groups of
    // costs, savings, CO2 and payback that are built on them.
    enum Group : int {
        GAnnualHours = 0,
        GTimePercent = 1,
        GHours = 2,
        GFlow = 3,
        GShaftPower = 4,
        GInputPower = 5,
        GHourlyCost = 6,
        GPointCost = 7,
        GPointEnergy = 8,
        GAnnualCost = 9,
        GAnnualEnergy = 10,
        GDemandReduction = 11,
        GDemandSavings = 12,
        GDemandRebate = 13,
        GCostSavings = 14,
        GEnergySavings = 15,
        GTotalAnnualSavings = 16,
        GNetDrivePrice = 17,
        GInstallationCostValue = 18,
        GMotorPowerRebateAmount = 19,
        GEnergyCostSavings = 20,
        GDriveCost = 21,
        GInstallationCost = 22,
        GDemandChargeSavings = 23,
        GRebates = 24,
        GTotalCost = 25,
        GTotalSavings = 26,
        GNetSavings = 27,
        GSimplePayback = 28,
        GCo2Factor = 29,
        GAnnualCo2 = 30,
        GCo2Savings = 31,
        GPointCo2 = 32,
        GPointEnergySavings = 33,
        GroupCount = 40
    };
    // The eight lines of the five-year table, in storage order.
    enum YearlyLine : int {
        YDriveCost,
        YTotalCost,
        YInstallationCost,
        YNetSavings,
        YEnergyCostSavings,
        YDemandChargeSavings,
        YTotalSavings,
        YRebates,
        YearlyLineCount
    };

    // Result group of each line of the five-year table.
    static constexpr std::array<Group, YearlyLineCount> kYearlyGroup{
        GDriveCost,         GTotalCost,           GInstallationCost, GNetSavings,
        GEnergyCostSavings, GDemandChargeSavings, GTotalSavings,     GRebates};

    using RowValues = std::array<double, RowCount>;
    using PointValues = std::array<std::array<double, PointCount>, RowCount>;
    using YearlyTable = std::array<std::array<double, ColumnCount>, RowCount>;

    static void onOwnChange(void* data, TQfnEnergySystem& record, int code);
    void invalidate();
    // Hot: the project calls it for every system at every total.
    void ensure(Group g) const {
        if (!mValid.test(g)) {
            compute(g);
            mValid.set(g);
        }
    }
    void compute(Group g) const;
    void computePowerAndEnergy(Group g) const;
    void computeSavings(Group g) const;
    void computeYearly(YearlyLine line) const;
    static bool validRow(int m) { return m >= 1 && m <= RowCount; }
    static bool validColumn(int y) { return y >= 1 && y <= ColumnCount; }
    bool isSwitchOff(int n) const;
    double curveInUse(int m, int p) const;

    double point(Group g, const PointValues& values, int m, int p) const;
    double row(Group g, const RowValues& values, int m) const;
    double yearly(YearlyLine line, int m, int y) const;
    double all(double single) const { return single * static_cast<double>(NumberOfSystems()); }

    std::uint8_t mState = 0;
    const FeatureSwitches* mSwitches;
    ProjectSettings mSettings;
    InvalidationHandler mProjectNotify = nullptr;
    void* mProjectNotifyData = nullptr;

    mutable std::bitset<GroupCount> mValid;
    // The computed figures, made on the first computation: a project holds 250 systems, and
    // reading or checking a file computes none of them.
    struct Figures {
        std::int32_t mAnnualHours = 0;
        PointValues mFlow{};
        PointValues mTime{};
        PointValues mHours{};
        PointValues mShaftPower{};
        PointValues mInputPower{};
        PointValues mHourlyCost{};
        PointValues mPointCost{};
        PointValues mPointEnergy{};
        PointValues mPointCo2{};
        PointValues mPointEnergySavings{};
        RowValues mAnnualCost{};
        RowValues mAnnualEnergy{};
        RowValues mAnnualCo2{};
        RowValues mCostSavings{};
        RowValues mEnergySavings{};
        RowValues mCo2Savings{};
        RowValues mDemandReduction{};
        RowValues mDemandSavings{};
        RowValues mDemandRebate{};
        RowValues mTotalAnnualSavings{};
        RowValues mSimplePayback{};
        double mCo2Factor = 0;
        double mNetDrivePrice = 0;
        double mInstallationCostValue = 0;
        double mMotorPowerRebateAmount = 0;
        std::array<YearlyTable, YearlyLineCount> mYearly{};
    };
    Figures& figures() const {
        if (!mFigures) {
            mFigures = std::make_unique<Figures>();
        }
        return *mFigures;
    }
    mutable std::unique_ptr<Figures> mFigures;
};
