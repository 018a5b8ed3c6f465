#pragma once
// The numbered parameters behind every numeric edit field: default, range, decimals and
// the value in force. Windows bind a field by its parameter number and use the
// value-level operations here; nothing in this class knows a control.

#include "FeatureSwitches.h"

#include <QString>

#include <array>
#include <optional>

// One row of the static default table: the scale gives the decimals (10 -> 1, 100 -> 2 ...).
struct ParameterRow {
    double Default = 0;
    double Minimum = 0;
    double Maximum = 0;
    double Scale = 1;
};

inline constexpr int ParameterCount = 98;

// The parameters of the project window's edit fields, by what they hold.
namespace ParameterNumber {
inline constexpr int HoursPerDay = 1;
inline constexpr int DaysPerWeek = 2;
inline constexpr int WeeksPerYear = 3;
inline constexpr int UtilityRate = 4;
inline constexpr int AlternateRate = 5;
inline constexpr int DemandCharge = 6;
inline constexpr int ProjectRebate = 7;
inline constexpr int MotorPower = 8;
inline constexpr int FullLoadAmps = 9;
inline constexpr int MotorEfficiency = 10;
inline constexpr int DrivePrice = 12;
inline constexpr int DemandChargeRebate = 13;
inline constexpr int InstallationCost = 14;
inline constexpr int NumberOfSystems = 15;
inline constexpr int MinimumHead = 36;
inline constexpr int HoursPerYear = 37;
inline constexpr int Incentive = 92;
inline constexpr int DriveMotorEfficiency = 93;
inline constexpr int TimesRewound = 94;
inline constexpr int MotorPrice = 95;
inline constexpr int MotorRpm = 96;
inline constexpr int LostPerRewind = 97;
// A system's share of full-flow head kept at every flow, in %.
inline constexpr int FixedPressureShare = 98;
} // namespace ParameterNumber
// Index n - 1 holds parameter n.
using ParameterRows = std::array<ParameterRow, ParameterCount>;

// The shipped defaults, curve and duty-cycle rows taken from the energy model's tables.
const ParameterRows& DefaultParameterRows();
// The rows a build with these switches uses: where the drive and motor efficiency is offered
// (switch 7), it is a percentage like the motor efficiency it starts from, so its row runs
// to 100 instead of the default table's 1.
ParameterRows ParameterRowsFor(const FeatureSwitches& switches);

// Why building the table failed, with the parameter number (0: none).
struct ParameterBuildError {
    QString Message;
    int Number = 0;
    // "Unknown Error" for an empty message, "; Num = n" appended when a number is given.
    QString Text() const;
};

// Checks of the grouped rows: a curve group from a field-name format such as "DE%d" with
// a start percentage and a step; a duty-cycle group for application type 1..3 whose first
// parameter is 16 (time) or 26 (flow).
std::optional<ParameterBuildError> CheckCurveGroup(const char* nameFormat, int start, int step,
                                                   int kind);
std::optional<ParameterBuildError> CheckDutyCycleGroup(int applicationType, int firstNumber);

// The default of duty-cycle parameter n (16..25 time %, 26..35 flow %) for an application
// type 1..3; nothing for any other n or type.
std::optional<double> DutyCycleDefault(int n, int applicationType);

// Decimals shown for a scale: up to 1 -> 0, 10 -> 1, 100 -> 2, 1000 -> 3, above -> 4.
int DecimalsOfScale(double scale);

struct ClampResult {
    double Value = 0;
    bool Clamped = false; // the window sounds the alert when true
};

class ParameterTable {
public:
    // Fills all 98 parameters in the fixed build order; the first failed check is returned
    // and the table stays unbuilt. A second build of a built table changes nothing.
    std::optional<ParameterBuildError> Build();
    std::optional<ParameterBuildError> Build(const ParameterRows& rows);
    bool IsBuilt() const { return mBuilt; }

    static bool IsValidNumber(int n) { return n >= 1 && n <= ParameterCount; }

    // Out-of-range numbers and an unbuilt table give 0 or an empty text.
    double Default(int n) const;
    QString DefaultText(int n) const;
    // The default as the settings store and the project file hold it ("." and no grouping).
    QString DefaultSettingsText(int n) const;
    double Minimum(int n) const;
    double Maximum(int n) const;
    double Scale(int n) const;
    int Decimals(int n) const;
    double Value(int n) const;
    int RoundedValue(int n) const;
    void SetValue(int n, double x);
    // Name of the edit field that shows n: "A1" + two digits in the project window, the
    // setup window's own names (VfdE100, CfpLbs1, DE90 ...) for its fields.
    QString FieldName(int n) const;

    // x with n's decimals and the user's separators.
    QString Format(int n, double x) const;
    // x brought into n's range.
    ClampResult Clamp(int n, double x) const;

    // A field's text read under the user's separators; the fallback when it is no number.
    static double TextAsReal(const QString& text, double fallback);
    static int TextAsInteger(const QString& text, int fallback);

private:
    struct Parameter {
        double Default = 0;
        QString DefaultText;
        double Minimum = 0;
        double Maximum = 0;
        double Scale = 1;
        double Value = 0;
        QString FieldName;
    };

    const Parameter* find(int n) const;
    std::optional<ParameterBuildError> fill(int n, double defaultValue, const ParameterRow& range,
                                            const QString& fieldName);

    std::array<Parameter, ParameterCount> mParameters{};
    bool mBuilt = false;
};
