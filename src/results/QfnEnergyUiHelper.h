#pragma once
// The result texts of one system and the project: the 89 numbered result slots that the
// project window maps to its labels and the report reads, plus the duty-cycle rows of the
// overview. Computed here, without a window, so screen and report show the same texts.
//
// Reading the model (readResultFigures) is kept apart from writing the texts
// (resultTexts): the unit switches and payback texts depend on exact figures, which tests
// can then set directly.

#include "DisplayContext.h"
#include "FeatureSwitches.h"
#include "ResultFormats.h"

#include <QString>

#include <array>
#include <optional>

class TQfnEnergyProjectAnalysis;
class UserPreferences;

inline constexpr int ResultSlotCount = 89;
inline constexpr int DutyCycleRowCount = 10;

// Slots whose figures decide the units of their groups.
inline constexpr int SlotPresentEnergy = 13;        // AnnualEnergy of the existing system
inline constexpr int SlotProjectPresentEnergy = 16; // ProjectEnergy of the existing systems
inline constexpr int SlotPresentCo2 = 7;
inline constexpr int SlotProjectPresentCo2 = 10;

struct ResultSlot {
    bool written = false; // a refresh leaves slots 0 and 1 to the systems tree
    QString text;
    SlotColour colour = SlotColour::Unchanged;
};
using ResultSlots = std::array<ResultSlot, ResultSlotCount>;

struct DutyCycleRowTexts {
    QString alternateRate; // lblStp3_ProjMgmt_UtilAltrRate<n>_Valu
    QString flowPercent;   // lblStp3_ProjMgmt_FlowPerc<n>_Valu
    QString flowPercentLabel;
    QString flowTime;
};

struct ResultTexts {
    ResultSlots resultSlots;
    std::array<DutyCycleRowTexts, DutyCycleRowCount> dutyCycle;
    bool incentivePanelVisible = false; // pnlStp4_SystCalc_UtilRebt, rebates of years 2 to 5
    // Empty for a pure-friction system and for a drive as efficient at every flow, so that
    // what showed before they existed shows as it did.
    QString fixedPressure;        // "40.0 %"
    QString driveEfficiencyCurve; // "97.0; 96.0; .. 88.0 % from full flow to 10 %"
};

struct DutyCycleFigures {
    bool isPeak = false;
    double flowPercent = 0;
    QString flowPercentLabel;
    double flowTime = 0;
};

// What a refresh reads from the model for system systemIndex.
struct ResultFigures {
    // The figure of every numeric slot, by slot number (0 for text slots).
    std::array<double, ResultSlotCount> values{};
    int systemIndex = 0;
    QString systemName;
    QString catalogNumber;
    int applicationType = 0;
    int flowType = 0;
    double co2Factor = 0;
    bool cumulativePayback = false;
    bool powerInKw = false; // the project's power unit, which motor power was converted to
    int hoursSelection = 0;
    int motorPowerRebatePer = 0;
    int motorPowerRebateInterval = 0;
    std::array<DutyCycleFigures, DutyCycleRowCount> dutyCycle;
    double fixedPressureShare = 0;                           // %
    std::array<double, DutyCycleRowCount> driveEfficiency{}; // % at flow points 1..10
};

// "40.0 %"; empty for 0.
QString fixedPressureText(double share, const DisplayContext& context);
// True when the drive has one efficiency at all ten flow points.
bool flatDriveCurve(const std::array<double, DutyCycleRowCount>& curve);
// The ten points, flow point 1 first, with one decimal; empty when the curve is flat.
QString driveEfficiencyCurveText(const std::array<double, DutyCycleRowCount>& curve,
                                 const DisplayContext& context);

// Reads system systemIndex and the project totals as they are; the caller makes sure the
// system is in use and up to date.
ResultFigures readResultFigures(const TQfnEnergyProjectAnalysis& project, int systemIndex);

// Writes every slot but 0 and 1 from the figures, with the units decided once for each
// group, and the currency, units, carbon source, separators and offered lists of the
// context.
ResultTexts resultTexts(const ResultFigures& figures, const DisplayContext& context);
// The same in the context of the setup in force.
ResultTexts resultTexts(const ResultFigures& figures, const UserPreferences& preferences,
                        const FeatureSwitches& switches = ProgramSwitches());

// Refresh results: for a system in use and a method in 2..6, brings the system's analysis up
// to date with the project settings and returns its texts; nothing when the index or the
// method is out of range or the system cannot be brought up to date (the window then keeps
// its texts). The project window calls it with method 3.
std::optional<ResultTexts> refreshResults(TQfnEnergyProjectAnalysis& project, int systemIndex,
                                          int method, const DisplayContext& context);
// The same in the context of the setup in force, taken once for this refresh.
std::optional<ResultTexts> refreshResults(TQfnEnergyProjectAnalysis& project, int systemIndex,
                                          int method, const UserPreferences& preferences,
                                          const FeatureSwitches& switches = ProgramSwitches());

// Clear results: "N/A" in the default colour in all 89 slots.
ResultSlots clearedResultSlots();

// A system's name as the systems tree shows it: the name, or "<No Name>: " and the index
// in three digits.
QString systemTreeText(const QString& systemName, int systemIndex);
