/*
 * Builds and serves the table of numbered parameters. A static default row per parameter (default,
 * minimum, maximum, scale) is assembled once from single rows and the energy model's duty-cycle
 * and curve tables. ParameterTable::Build copies those rows into its own entries in a fixed step
 * order and checks each against its range. A build stops at the first failed check and leaves the
 * table unbuilt, so every getter, which goes through find, then answers 0 or an empty text. Once
 * built, only the value in force changes, through SetValue.
 */
#include "ParameterTable.h"

#include "DefaultCurves.h"
#include "QfnShared.h"
#include "TQfnEnergySystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Number of parameters in each duty-cycle group and each curve group.
constexpr int kPoints = TQfnEnergySystem::PointCount;
// First parameter of the duty-cycle time group and of the flow group; CheckDutyCycleGroup accepts
// no other first number.
constexpr int kFirstTime = 16;
constexpr int kFirstFlow = 26;

// Rows given one by one; the duty-cycle and curve rows come from the model's tables.
struct SingleRow {
    int number;
    ParameterRow row;
};
// Each row is {default, minimum, maximum, scale} and lands at index number - 1. For example, row
// 4's scale of 1000 gives three decimals, and row 1 allows only 1..24 with its default at the top
// of that range.
constexpr auto kSingleRows = std::to_array<SingleRow>({
    {1, {24, 1, 24, 1}},
    {2, {7, 1, 7, 1}},
    {3, {52, 1, 52, 1}},
    {4, {0.1, 0, 10, 1000}},
    {5, {0.1, 0, 10, 1000}},
    {6, {0, 0, 100, 100}},
    {7, {0, 0, 99999, 10}},
    {8, {20, 0.2, 5000, 10}},
    {9, {4, 0, 2000, 10}},
    {10, {95, 50, 100, 10}},
    {11, {DefaultCurves::DriveEfficiencyPercent, 50, 100, 10}},
    {12, {3000, 0, 1000000, 1}},
    {13, {0, 0, 100, 100}},
    {14, {0, 0, 1000000, 1}},
    {15, {1, 1, 100, 1}},
    {36, {10, 0, 1000, 10}},
    {37, {8760, 0, 8760, 1}},
    // The CO2 factors run to 3, the most a project file may hold ("CFP Ratio"), so every
    // file that opens can be shown and saved again unchanged.
    {38, {1.0, 0, 3, 1000}},
    {39, {0.705, 0, 3, 1000}},
    {40, {0.419, 0, 3, 1000}},
    {41, {0.55, 0, 3, 1000}},
    {92, {0, 0, 9999, 10}},
    {93, {0, 0, 1, 10}},
    {94, {0, 0, 10, 1}},
    {95, {0, 0, 1000000, 1}},
    {96, {0, 0, 3600, 1}},
    {97, {0, 0, 5, 1}},
    {98, {0, 0, 90, 10}},
});

struct CurveRows {
    int first;
    const DefaultCurves::Curve* values;
};
// Each entry fills kPoints rows from its first number onward. Rows 72 and 82 start from the same
// default curve and differ only in the field names the build gives them.
constexpr auto kCurveRows = std::to_array<CurveRows>({{42, &DefaultCurves::OutletDamper},
                                                      {52, &DefaultCurves::InletVane},
                                                      {62, &DefaultCurves::ThrottlingValve},
                                                      {72, &DefaultCurves::Custom},
                                                      {82, &DefaultCurves::Custom}});

// Starts from value-initialised rows (default, minimum and maximum 0, scale 1). Any number that
// none of the loops reaches keeps its minimum equal to its maximum, which fill rejects, so a gap
// in these tables shows up as a build error rather than a silent zero.
ParameterRows makeDefaultRows() {
    ParameterRows rows{};
    for (const SingleRow& s : kSingleRows) {
        rows[s.number - 1] = s.row;
    }
    for (int i = 0; i < kPoints; ++i) {
        // Time and flow point i come from the same index of the model's two lists, so they sit
        // kFirstFlow - kFirstTime numbers apart.
        rows[kFirstTime - 1 + i] = {static_cast<double>(TQfnEnergySystem::DefaultFlowTime[i]), 0,
                                    100, 1};
        rows[kFirstFlow - 1 + i] = {static_cast<double>(TQfnEnergySystem::DefaultFlowPercent[i]), 0,
                                    100, 1};
    }
    for (const CurveRows& c : kCurveRows) {
        for (int i = 0; i < kPoints; ++i) {
            // Curve points run 0..1 with scale 10000, so they show four decimals.
            rows[c.first - 1 + i] = {(*c.values)[i], 0, 1, 10000};
        }
    }
    return rows;
}

// 15 rows for 1..15, 2 for 36..37, 4 CO2 factors and 7 for 92..98 make 28; adding or dropping a
// single row means changing this count.
static_assert(kSingleRows.size() == 28);

// The build order; grouped rows take their range from the group's first row.
enum class StepType { Single, DutyCycle, Curve };
// One step of the build: a Single step fills first..last inclusive, while a grouped step fills
// kPoints numbers starting at first.
struct BuildStep {
    StepType type;
    int first;
    int last;               // Single only
    int groupArgument;      // DutyCycle: application type; Curve: kind
    const char* nameFormat; // Curve only
};
// Entries are filled into separate slots, so the order only decides which failing parameter Build
// reports first.
constexpr auto kBuildSteps = std::to_array<BuildStep>({
    {StepType::Single, 1, 6, 0, nullptr},
    {StepType::Single, 13, 13, 0, nullptr},
    {StepType::Single, 8, 12, 0, nullptr},
    {StepType::Single, 7, 7, 0, nullptr},
    {StepType::Single, 14, 15, 0, nullptr},
    {StepType::DutyCycle, kFirstTime, 0, 1, nullptr},
    {StepType::DutyCycle, kFirstFlow, 0, 1, nullptr},
    {StepType::Single, 36, 41, 0, nullptr},
    {StepType::Curve, 42, 0, 4, "DE%d"},
    {StepType::Curve, 52, 0, 2, "IvE%d"},
    {StepType::Curve, 62, 0, 5, "VaE%d"},
    {StepType::Curve, 72, 0, 0, "C1E%d"},
    {StepType::Curve, 82, 0, 1, "C2E%d"},
    {StepType::Single, 92, 98, 0, nullptr},
});
// Curve field names count down from 100 by 10: "DE%d" gives DE100 for point 1 and DE90 for point
// 2. CheckCurveGroup rejects a step of 0 or a negative start.
constexpr int kCurveStart = 100;
constexpr int kCurveStep = -10;

// Numbers without a name of their own get "A1" plus at least two digits: 5 gives "A105" and 36
// gives "A136". Number 39 gives "CfpLbs1" and 41 gives "CfpLbs3".
QString singleFieldName(int n) {
    switch (n) {
    case 11:
        return QStringLiteral("VfdE100");
    case 38:
        return QStringLiteral("CfpLbs");
    case 39:
    case 40:
    case 41:
        return QStringLiteral("CfpLbs") + QString::number(n - 38);
    default:
        return QString::asprintf("A1%.2d", n);
    }
}

} // namespace

// Built on the first call only. C++ runs a function-local static's initialiser once, even when
// threads call this at the same time.
const ParameterRows& DefaultParameterRows() {
    static const ParameterRows rows = makeDefaultRows();
    return rows;
}

// Works on a copy, so the shared default table stays unchanged. Only row 93's maximum moves, to
// row 10's maximum; its default and minimum stay 0.
ParameterRows ParameterRowsFor(const FeatureSwitches& switches) {
    ParameterRows rows = DefaultParameterRows();
    if (!switches.IsSwitchOff(FeatureSwitch::DriveMotorEfficiency)) {
        ParameterRow& row = rows[ParameterNumber::DriveMotorEfficiency - 1];
        row.Maximum = rows[ParameterNumber::MotorEfficiency - 1].Maximum;
    }
    return rows;
}

QString ParameterBuildError::Text() const {
    QString text = Message.isEmpty() ? QStringLiteral("Unknown Error") : Message;
    if (Number != 0) {
        text += QStringLiteral("; Num = ") + QString::number(Number);
    }
    return text;
}

// Checks only the arguments, not the rows. The error carries number 0, so Text adds no "; Num".
// Kind 3 is refused; every curve step in kBuildSteps uses one of the accepted kinds.
std::optional<ParameterBuildError> CheckCurveGroup(const char* nameFormat, int start, int step,
                                                   int kind) {
    if (nameFormat == nullptr || *nameFormat == '\0' || start < 0 || step == 0) {
        return ParameterBuildError{
            QStringLiteral("Default.New_Prm_Efficiency(): Invalid Parameter")};
    }
    constexpr std::array<int, 5> curveKinds{0, 1, 2, 4, 5};
    if (std::find(curveKinds.begin(), curveKinds.end(), kind) == curveKinds.end()) {
        return ParameterBuildError{
            QStringLiteral("Default.New_Prm_Efficiency(): Invalid EfficiencyType")};
    }
    return std::nullopt;
}

std::optional<ParameterBuildError> CheckDutyCycleGroup(int applicationType, int firstNumber) {
    if (applicationType < 1 || applicationType > 3) {
        return ParameterBuildError{QStringLiteral("Default.New_Prm_Flow(): Invalid Parameter")};
    }
    if (firstNumber != kFirstTime && firstNumber != kFirstFlow) {
        return ParameterBuildError{QStringLiteral("Default.New_Prm_Flow(): Invalid FirstIndex")};
    }
    return std::nullopt;
}

// n = 18 gives DefaultFlowTime[2], and n = 27 gives DefaultFlowPercent[1]. The application type
// only gates the result and never changes it.
std::optional<double> DutyCycleDefault(int n, int applicationType) {
    // The three application types share one default duty cycle.
    if (applicationType < 1 || applicationType > 3) {
        return std::nullopt;
    }
    if (n >= kFirstTime && n < kFirstTime + kPoints) {
        return TQfnEnergySystem::DefaultFlowTime[n - kFirstTime];
    }
    if (n >= kFirstFlow && n < kFirstFlow + kPoints) {
        return TQfnEnergySystem::DefaultFlowPercent[n - kFirstFlow];
    }
    return std::nullopt;
}

// The bounds are inclusive: 10 gives 1 and 11 gives 2. A scale of 0.5 gives 0, and 10000 gives 4.
int DecimalsOfScale(double scale) {
    if (scale <= 1) {
        return 0;
    }
    if (scale <= 10) {
        return 1;
    }
    if (scale <= 100) {
        return 2;
    }
    return scale <= 1000 ? 3 : 4;
}

std::optional<ParameterBuildError> ParameterTable::Build() {
    return Build(DefaultParameterRows());
}

// When the table is already built, this returns without reading rows, so a later call with other
// rows has no effect.
std::optional<ParameterBuildError> ParameterTable::Build(const ParameterRows& rows) {
    if (mBuilt) {
        return std::nullopt;
    }
    for (const BuildStep& step : kBuildSteps) {
        // For grouped steps, the first row's minimum, maximum and scale apply to every point of
        // the group, so only rows such as 16, 26 and 42 limit their groups. Single steps ignore
        // this value.
        const ParameterRow& range = rows[step.first - 1];
        switch (step.type) {
        case StepType::Single:
            for (int n = step.first; n <= step.last; ++n) {
                if (auto error = fill(n, rows[n - 1].Default, rows[n - 1], singleFieldName(n))) {
                    return error;
                }
            }
            break;
        case StepType::DutyCycle:
            if (auto error = CheckDutyCycleGroup(step.groupArgument, step.first)) {
                return error;
            }
            for (int n = step.first; n < step.first + kPoints; ++n) {
                // Duty-cycle defaults come from DutyCycleDefault, not from the rows' Default
                // fields; a number it does not know would get 0.
                const double value = DutyCycleDefault(n, step.groupArgument).value_or(0);
                if (auto error = fill(n, value, range, singleFieldName(n))) {
                    return error;
                }
            }
            break;
        case StepType::Curve:
            if (auto error =
                    CheckCurveGroup(step.nameFormat, kCurveStart, kCurveStep, step.groupArgument)) {
                return error;
            }
            for (int i = 0; i < kPoints; ++i) {
                const int n = step.first + i;
                const QString name =
                    QString::asprintf(step.nameFormat, kCurveStart + kCurveStep * i);
                // Each curve point keeps its own default but is checked against the first point's
                // range.
                if (auto error = fill(n, rows[n - 1].Default, range, name)) {
                    return error;
                }
            }
            break;
        }
    }
    // Any earlier return leaves mBuilt false. Entries already filled stay in mParameters, but find
    // hides them.
    mBuilt = true;
    return std::nullopt;
}

// A row is rejected when its minimum is not below its maximum, when the default lies outside
// [minimum, maximum], or when the scale is under 1. The error carries n. A default equal to a
// bound passes, as in row 1's {24, 1, 24, 1}. The value in force starts at the default.
std::optional<ParameterBuildError> ParameterTable::fill(int n, double defaultValue,
                                                        const ParameterRow& range,
                                                        const QString& fieldName) {
    if (!(range.Minimum < range.Maximum && range.Minimum <= defaultValue &&
          defaultValue <= range.Maximum && range.Scale >= 1)) {
        return ParameterBuildError{QStringLiteral("Default.NewPrm(): Invalid Parameter"), n};
    }
    Parameter& p = mParameters[n - 1];
    p.Default = defaultValue;
    p.Minimum = range.Minimum;
    p.Maximum = range.Maximum;
    p.Scale = range.Scale;
    // Made with the same call as Format, unlike DefaultSettingsText, which uses fixed notation.
    p.DefaultText = FormatNumber(0, DecimalsOfScale(range.Scale), 0, defaultValue);
    p.Value = defaultValue;
    p.FieldName = fieldName;
    return std::nullopt;
}

// Every getter and SetValue go through here. It gives null for an unbuilt table or for n outside
// 1..ParameterCount.
const ParameterTable::Parameter* ParameterTable::find(int n) const {
    return mBuilt && IsValidNumber(n) ? &mParameters[n - 1] : nullptr;
}

double ParameterTable::Default(int n) const {
    const Parameter* p = find(n);
    return p ? p->Default : 0;
}

QString ParameterTable::DefaultText(int n) const {
    const Parameter* p = find(n);
    return p ? p->DefaultText : QString();
}

QString ParameterTable::DefaultSettingsText(int n) const {
    const Parameter* p = find(n);
    return p ? FormatNumber(0, DecimalsOfScale(p->Scale), kFixedNotation, p->Default) : QString();
}

double ParameterTable::Minimum(int n) const {
    const Parameter* p = find(n);
    return p ? p->Minimum : 0;
}

double ParameterTable::Maximum(int n) const {
    const Parameter* p = find(n);
    return p ? p->Maximum : 0;
}

double ParameterTable::Scale(int n) const {
    const Parameter* p = find(n);
    return p ? p->Scale : 0;
}

int ParameterTable::Decimals(int n) const {
    const Parameter* p = find(n);
    return p ? DecimalsOfScale(p->Scale) : 0;
}

double ParameterTable::Value(int n) const {
    const Parameter* p = find(n);
    return p ? p->Value : 0;
}

int ParameterTable::RoundedValue(int n) const {
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. An unknown n gives 0.
    return static_cast<int>(std::lround(Value(n)));
}

// An unknown n or an unbuilt table is ignored without notice. x is not checked against the range;
// Clamp is the separate step for that.
void ParameterTable::SetValue(int n, double x) {
    if (find(n) != nullptr) {
        mParameters[n - 1].Value = x;
    }
}

QString ParameterTable::FieldName(int n) const {
    const Parameter* p = find(n);
    return p ? p->FieldName : QString();
}

QString ParameterTable::Format(int n, double x) const {
    return FormatNumber(0, Decimals(n), 0, x);
}

// For a range of 0..3, x = 5 gives {3, true} and x = -1 gives {0, true}. An unknown n returns x
// unchanged and unflagged.
ClampResult ParameterTable::Clamp(int n, double x) const {
    const Parameter* p = find(n);
    if (p == nullptr) {
        return {x, false};
    }
    if (x > p->Maximum) {
        return {p->Maximum, true};
    }
    if (x < p->Minimum) {
        return {p->Minimum, true};
    }
    return {x, false};
}

double ParameterTable::TextAsReal(const QString& text, double fallback) {
    return ParseReal(text, 0, fallback);
}

int ParameterTable::TextAsInteger(const QString& text, int fallback) {
    return ParseInteger(text, fallback, 0);
}
