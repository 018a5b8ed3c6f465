#pragma once
// What a formula calculator window holds and shows, without the window: one stored value
// per input field, the selected item of each list, the corrections of entered values and
// the result texts. The English and Metric windows differ only in the units table chosen
// here; the layout table (pages, blocks, fields and their control names) is shared.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

enum class FormulaUnits { English, Metric };

// One per input field, in the order of the layout.
enum class FormulaInput : std::size_t {
    FanEfficiency,
    FanFlow,
    FanPressure,
    PumpEfficiency,
    PumpFlow,
    PumpPressure,
    SpecificGravity,
    RotatingTorque,
    RotatingSpeed,
    LinearForce,
    LinearVelocity,
    TorquePower,
    TorqueSpeed,
    TorqueForce,
    TorqueRadius,
    FullLoadTorque,
    BreakdownTorque,
    LockedRotorTorque,
    Frequency,
    Poles,
    SynchronousSpeed,
    FullLoadSpeed,
    ResistanceVolts,
    ResistanceAmps,
    CurrentVolts,
    CurrentOhms,
    VoltageAmps,
    VoltageOhms,
    AcVolts,
    AcAmps,
    AcPower,
    AcPowerFactor,
    AcEfficiency,
};
inline constexpr std::size_t kFormulaInputCount = 33;

enum class FormulaList : std::size_t { FanPressureUnit, PumpPressureUnit, AcQuantity };
inline constexpr std::size_t kFormulaListCount = 3;

enum class FormulaBlock : std::size_t {
    Fan,
    Pump,
    Rotating,
    Linear,
    TorqueFromPower,
    TorqueFromForce,
    AccelerationTorque,
    SynchronousSpeed,
    Slip,
    Resistance,
    Current,
    Voltage,
    ThreePhase,
};
inline constexpr std::size_t kFormulaBlockCount = 13;

// The place of an input, list or block in the arrays that hold them.
constexpr std::size_t formulaIndex(FormulaInput input) {
    return static_cast<std::size_t>(input);
}
constexpr std::size_t formulaIndex(FormulaList list) {
    return static_cast<std::size_t>(list);
}
constexpr std::size_t formulaIndex(FormulaBlock block) {
    return static_cast<std::size_t>(block);
}
inline constexpr int kFormulaPageCount = 5;

inline const QString kSlipWarning =
    QStringLiteral("Synchronous Speed must to be greater or equal to Full Load RPM!");

// --- Layout, shared by both windows ---

struct FormulaFieldInfo {
    FormulaInput input;
    const char* objectName;
    const char* label;
    // A unit list beside the field instead of a unit text.
    std::optional<FormulaList> unitList;
};

struct FormulaBlockInfo {
    FormulaBlock block;
    int page;
    const char* caption;
    std::vector<FormulaFieldInfo> fields;
    // A list above the fields that chooses what the block computes.
    std::optional<FormulaList> selector;
    const char* resultName;
};

struct FormulaListInfo {
    FormulaList list;
    const char* objectName;
};

const std::vector<FormulaBlockInfo>& formulaBlocks();
const FormulaBlockInfo& formulaBlock(FormulaBlock block);
const FormulaListInfo& formulaList(FormulaList list);
// The block an input field belongs to.
FormulaBlock formulaBlockOf(FormulaInput input);
// The block a list change computes.
FormulaBlock formulaBlockOf(FormulaList list);

// --- Units, one table per window ---

struct FormulaUnitsInfo {
    QString title;
    std::array<QString, kFormulaPageCount> pageCaptions;
    std::array<double, kFormulaInputCount> initialValues;
    // Shown beside each field that has no unit list; empty for none.
    std::array<QString, kFormulaInputCount> inputUnits;
    std::array<QStringList, kFormulaListCount> listItems;
    // Written after each result value; the three-phase block's unit follows its quantity.
    std::array<QString, kFormulaBlockCount> resultUnits;
};

const FormulaUnitsInfo& formulaUnits(FormulaUnits units);

// --- The stored state and the computations ---

struct FormulaOutcome {
    // The result text; empty when the result keeps the text it has.
    std::optional<QString> text;
    // An entered value was corrected: the alert sound goes with it.
    bool beep = false;
    // A message for the user; empty for none.
    QString warning;
};

class FormulaSheet {
public:
    explicit FormulaSheet(FormulaUnits units);

    FormulaUnits units() const { return mUnits; }
    const FormulaUnitsInfo& unitsInfo() const { return formulaUnits(mUnits); }

    double value(FormulaInput input) const;
    void setValue(FormulaInput input, double value);
    int selection(FormulaList list) const;
    // An index outside the list's items is ignored.
    void setSelection(FormulaList list, int index);

    // Corrects the block's stored inputs as the trade expects, then computes its result.
    FormulaOutcome compute(FormulaBlock block);

    // The stored value as its field shows it: two decimals, the pole count none.
    QString fieldText(FormulaInput input) const;
    // Whether the three-phase quantity now selected needs the input (always true outside
    // that block).
    bool isInputEnabled(FormulaInput input) const;

private:
    std::optional<double> evaluate(FormulaBlock block) const;
    QString resultText(FormulaBlock block, double value) const;
    template <typename Correct> void correct(FormulaInput input, Correct how, bool& changed);

    FormulaUnits mUnits;
    std::array<double, kFormulaInputCount> mValues;
    std::array<int, kFormulaListCount> mSelections{};
};
