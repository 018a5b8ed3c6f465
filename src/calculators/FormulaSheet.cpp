/*
 * Describes the formula windows and runs their calculations. formulaBlocks() and formulaList()
 * give the fixed layout: which inputs and lists belong to each block, on which page, with their
 * labels and name strings. formulaUnits() adds the captions, starting values and unit labels for
 * the English or the Metric sheet. A FormulaSheet holds the current input values and list
 * selections for one unit system. compute() first writes corrected inputs back into the sheet,
 * then evaluates the block through CalculatorFormulas and turns the result, or the block's failure
 * text, into a FormulaOutcome.
 */
#include "FormulaSheet.h"

#include "CalculatorFormulas.h"
#include "QfnShared.h"

#include <algorithm>

using namespace CalculatorFormulas;

namespace {

using In = FormulaInput;
using List = FormulaList;
using Block = FormulaBlock;

const QString kError = QStringLiteral("Error");
// kErrorTexts is indexed by formulaIndex(block) in the block order of formulaBlocks(): Fan and
// Pump keep their previous text on failure, the torque-from-power, acceleration-torque and slip
// blocks show "Error!", and the rest show "Error".
const QString kErrorMark = QStringLiteral("Error!");

// What a failed computation shows; empty: the result keeps its previous text.
const std::array<std::optional<QString>, kFormulaBlockCount> kErrorTexts = {
    std::nullopt, std::nullopt, kError, kError, kErrorMark, kError, kErrorMark,
    kError,       kErrorMark,   kError, kError, kError,     kError,
};

// By three-phase quantity; efficiency and power factor are plain numbers.
const std::array<QString, 6> kAcUnits = {
    QStringLiteral(" A."),  QString(), QString(), QStringLiteral(" HP"), QStringLiteral(" kW"),
    QStringLiteral(" KVA"),
};

// The inputs a three-phase quantity computes from the others; those fields are disabled.
bool isComputedBy(ThreePhaseQuantity quantity, FormulaInput input) {
    // Indexed through the quantity selected in the AcQuantity list; only the three-phase inputs
    // can be named here, so inputs of other blocks are never disabled.
    switch (quantity) {
    case ThreePhaseQuantity::Amperes:
        return input == In::AcAmps;
    case ThreePhaseQuantity::Efficiency:
        return input == In::AcEfficiency;
    case ThreePhaseQuantity::PowerFactor:
        return input == In::AcPowerFactor;
    case ThreePhaseQuantity::Horsepower:
    case ThreePhaseQuantity::Kilowatts:
        return input == In::AcPower;
    case ThreePhaseQuantity::VoltAmperes:
        // Volt-amperes need only voltage and current, so all three remaining fields are disabled.
        return input == In::AcPower || input == In::AcPowerFactor || input == In::AcEfficiency;
    }
    return false;
}

// The English sheet; the Metric sheet starts from a copy of it and overrides only what differs.
FormulaUnitsInfo englishUnits() {
    FormulaUnitsInfo u;
    u.title = QStringLiteral("Useful Formulas (English Units)");
    u.pageCaptions = {QStringLiteral("Horse Power"), QStringLiteral("Torque"),
                      QStringLiteral("AC Motor"), QStringLiteral("Ohms Law"),
                      QStringLiteral("Power AC")};
    // One value per FormulaInput in formulaIndex order; the constructor copies this array into the
    // sheet as its starting values.
    u.initialValues = {0.95, 1000, 50,  0.95, 1000, 10,  1,   10,  1750, 100,  1000,
                       100,  1750, 100, 10,   100,  50,  10,  60,  4,    1800, 1750,
                       24,   10,   24,  2.4,  10,   2.4, 460, 150, 100,  0.8,  0.85};
    u.inputUnits[formulaIndex(In::FanFlow)] = QStringLiteral("CFM");
    u.inputUnits[formulaIndex(In::PumpFlow)] = QStringLiteral("GPM (US)");
    u.inputUnits[formulaIndex(In::RotatingTorque)] = QStringLiteral("Ft.Lbs");
    u.inputUnits[formulaIndex(In::RotatingSpeed)] = QStringLiteral("RPM");
    u.inputUnits[formulaIndex(In::LinearForce)] = QStringLiteral("Lbs");
    u.inputUnits[formulaIndex(In::LinearVelocity)] = QStringLiteral("ft/min");
    u.inputUnits[formulaIndex(In::TorquePower)] = QStringLiteral("HP");
    u.inputUnits[formulaIndex(In::TorqueSpeed)] = QStringLiteral("RPM");
    u.inputUnits[formulaIndex(In::TorqueForce)] = QStringLiteral("Lbs");
    u.inputUnits[formulaIndex(In::TorqueRadius)] = QStringLiteral("Ft.");
    for (const In torque : {In::FullLoadTorque, In::BreakdownTorque, In::LockedRotorTorque}) {
        u.inputUnits[formulaIndex(torque)] = QStringLiteral("Ft.Lbs");
    }
    u.inputUnits[formulaIndex(In::Frequency)] = QStringLiteral("Hz");
    u.inputUnits[formulaIndex(In::SynchronousSpeed)] = QStringLiteral("RPM");
    u.inputUnits[formulaIndex(In::FullLoadSpeed)] = QStringLiteral("RPM");
    u.inputUnits[formulaIndex(In::AcPower)] = QStringLiteral("kW");
    // List items must follow the order of the matching CalculatorFormulas enum, because evaluate()
    // casts the selected index straight to that enum.
    u.listItems[formulaIndex(List::FanPressureUnit)] = {
        QStringLiteral("PSFt"), QStringLiteral("PSI"), QStringLiteral("in. wg.")};
    u.listItems[formulaIndex(List::PumpPressureUnit)] = {QStringLiteral("Water Head in feet"),
                                                         QStringLiteral("PSI")};
    u.listItems[formulaIndex(List::AcQuantity)] = {
        QStringLiteral("Amperes"),      QStringLiteral("Efficiency"),
        QStringLiteral("Power Factor"), QStringLiteral("Horse Power"),
        QStringLiteral("kW"),           QStringLiteral("Volt-Amperes")};
    const QString hp = QStringLiteral(" HP");
    const QString lbFt = QStringLiteral(" LbFt");
    // One unit per block in formulaIndex order; the last entry is empty because three-phase
    // results take their unit from kAcUnits instead.
    u.resultUnits = {hp,
                     hp,
                     hp,
                     hp,
                     lbFt,
                     lbFt,
                     lbFt,
                     QStringLiteral(" RPM"),
                     QStringLiteral(" %"),
                     QStringLiteral(" Ohm(s)"),
                     QStringLiteral(" Amp(s)"),
                     QStringLiteral(" Volt(s)"),
                     QString()};
    return u;
}

// Units that are the same in both systems, such as the RPM, %, ohm, amp and volt results, come
// unchanged from the English copy.
FormulaUnitsInfo metricUnits() {
    FormulaUnitsInfo u = englishUnits();
    u.title = QStringLiteral("Useful Formulas (Metric Units)");
    u.pageCaptions[0] = QStringLiteral("Power (kW)");
    u.initialValues[formulaIndex(In::RotatingSpeed)] = 1500;
    u.initialValues[formulaIndex(In::TorqueSpeed)] = 1500;
    u.initialValues[formulaIndex(In::Frequency)] = 50;
    u.initialValues[formulaIndex(In::SynchronousSpeed)] = 1500;
    // With 1500 rpm synchronous speed, the default slip is (1500 − 1458) ÷ 1500 × 100 = 2.8 %.
    u.initialValues[formulaIndex(In::FullLoadSpeed)] = 1458;
    u.initialValues[formulaIndex(In::AcVolts)] = 400;
    u.initialValues[formulaIndex(In::AcPower)] = 90;
    const QString perMinute = QStringLiteral("M^3/Min.");
    const QString nm = QStringLiteral("Nm");
    u.inputUnits[formulaIndex(In::FanFlow)] = perMinute;
    u.inputUnits[formulaIndex(In::PumpFlow)] = perMinute;
    u.inputUnits[formulaIndex(In::RotatingTorque)] = nm;
    u.inputUnits[formulaIndex(In::LinearForce)] = QStringLiteral("N");
    u.inputUnits[formulaIndex(In::LinearVelocity)] = QStringLiteral("Mtr/Min.");
    u.inputUnits[formulaIndex(In::TorquePower)] = QStringLiteral("kW");
    u.inputUnits[formulaIndex(In::TorqueForce)] = QStringLiteral("N");
    u.inputUnits[formulaIndex(In::TorqueRadius)] = QStringLiteral("Mtr.");
    for (const In torque : {In::FullLoadTorque, In::BreakdownTorque, In::LockedRotorTorque}) {
        u.inputUnits[formulaIndex(torque)] = nm;
    }
    // Both pressure lists take all four items, in the order FanKw and PumpKw expect for
    // MetricPressureUnit.
    const QStringList pressures = {QStringLiteral("cm wg"), QStringLiteral("Pa"),
                                   QStringLiteral("kPa"), QStringLiteral("mBar")};
    u.listItems[formulaIndex(List::FanPressureUnit)] = pressures;
    u.listItems[formulaIndex(List::PumpPressureUnit)] = pressures;
    for (const Block power : {Block::Fan, Block::Pump, Block::Rotating, Block::Linear}) {
        u.resultUnits[formulaIndex(power)] = QStringLiteral(" kW");
    }
    for (const Block torque :
         {Block::TorqueFromPower, Block::TorqueFromForce, Block::AccelerationTorque}) {
        u.resultUnits[formulaIndex(torque)] = QStringLiteral(" Nm");
    }
    return u;
}

} // namespace

// Each entry holds the block, its page index into pageCaptions, its title, its fields (each an
// input, a name string, a label and an optional unit list), an optional block-level list and a
// name string for the result. formulaBlock() indexes this vector by formulaIndex, so entries must
// stay in FormulaBlock order. The vector is built once, on the first call.
const std::vector<FormulaBlockInfo>& formulaBlocks() {
    static const std::vector<FormulaBlockInfo> blocks = {
        {Block::Fan,
         0,
         "Fan and Blower Motor Applications:",
         {{In::FanEfficiency, "FANEFF1", "Fan Efficiency:", {}},
          {In::FanFlow, "F1", "Flow:", {}},
          {In::FanPressure, "FANPRESS", "Pressure:", List::FanPressureUnit}},
         {},
         "FANHP"},
        {Block::Pump,
         0,
         "Pump Motor Applications:",
         {{In::PumpEfficiency, "PUMPEFF1", "Pump Efficiency:", {}},
          {In::PumpFlow, "GPM", "Flow:", {}},
          {In::PumpPressure, "PUMPPRES", "Pressure:", List::PumpPressureUnit},
          {In::SpecificGravity, "GRAVITY1", "Specific Gravity:", {}}},
         {},
         "PUMPHP"},
        {Block::Rotating,
         0,
         "Rotating objects:",
         {{In::RotatingTorque, "TRQ1", "Torque:", {}}, {In::RotatingSpeed, "SPEED1", "Speed:", {}}},
         {},
         "ROTHP"},
        {Block::Linear,
         0,
         "Objects in Linear Motion:",
         {{In::LinearForce, "TRQ2", "Force:", {}}, {In::LinearVelocity, "VELO", "Velocity:", {}}},
         {},
         "LINEARHP"},
        {Block::TorqueFromPower,
         1,
         "Torque Calculation",
         {{In::TorquePower, "HP1", "Power:", {}}, {In::TorqueSpeed, "SPEED2", "Speed:", {}}},
         {},
         "TRQ1CALC"},
        {Block::TorqueFromForce,
         1,
         "Torque Calculation",
         {{In::TorqueForce, "FORCE1", "Force:", {}}, {In::TorqueRadius, "RAD", "Radius:", {}}},
         {},
         "TRQCALC2"},
        {Block::AccelerationTorque,
         1,
         "Average Acceleration Torque",
         {{In::FullLoadTorque, "FLT", "Full Load Torque:", {}},
          {In::BreakdownTorque, "BDT", "Breakdown Torque:", {}},
          {In::LockedRotorTorque, "LRT", "Locked-Rotor Torque:", {}}},
         {},
         "TRQCALC3"},
        {Block::SynchronousSpeed,
         2,
         "Synchronous Speed",
         {{In::Frequency, "FREQ", "Frequency:", {}},
          {In::Poles, "POLES", "Number of Motor Poles:", {}}},
         {},
         "SPD"},
        {Block::Slip,
         2,
         "Motor Slip",
         {{In::SynchronousSpeed, "SYNCSPEED", "Synchronous Speed:", {}},
          {In::FullLoadSpeed, "FULLSPEED", "Full Load Speed:", {}}},
         {},
         "SLIP"},
        {Block::Resistance,
         3,
         "Calculate Resistance",
         {{In::ResistanceVolts, "VOLTS", "Voltage:", {}},
          {In::ResistanceAmps, "AMPS", "Current:", {}}},
         {},
         "O1"},
        {Block::Current,
         3,
         "Calculate Current (Amps)",
         {{In::CurrentVolts, "VOLTS2", "Voltage:", {}},
          {In::CurrentOhms, "RES1", "Resistance:", {}}},
         {},
         "O2"},
        {Block::Voltage,
         3,
         "Calculate Voltage (V)",
         {{In::VoltageAmps, "AMPS2", "Current:", {}}, {In::VoltageOhms, "RES2", "Resistance:", {}}},
         {},
         "O3"},
        {Block::ThreePhase,
         4,
         "Three Phase AC Calculations",
         {{In::AcVolts, "VOLT5", "Voltage:", {}},
          {In::AcAmps, "CURR5", "Current:", {}},
          {In::AcPower, "HP5", "Power:", {}},
          {In::AcPowerFactor, "PF5", "Power Factor:", {}},
          {In::AcEfficiency, "EFF5", "Efficiency:", {}}},
         List::AcQuantity,
         "ACC"},
    };
    return blocks;
}

// Relies on formulaBlocks() being in FormulaBlock order.
const FormulaBlockInfo& formulaBlock(FormulaBlock block) {
    return formulaBlocks()[formulaIndex(block)];
}

// Entries must stay in FormulaList order, because they are looked up by formulaIndex.
const FormulaListInfo& formulaList(FormulaList list) {
    static const std::array<FormulaListInfo, kFormulaListCount> lists = {{
        {List::FanPressureUnit, "PRESSURE1"},
        {List::PumpPressureUnit, "PRESSURE2"},
        {List::AcQuantity, "SELAC"},
    }};
    return lists[formulaIndex(list)];
}

// Linear search through every block's fields; the number of inputs is small, so the search is
// cheap.
FormulaBlock formulaBlockOf(FormulaInput input) {
    for (const FormulaBlockInfo& b : formulaBlocks()) {
        for (const FormulaFieldInfo& f : b.fields) {
            if (f.input == input) {
                return b.block;
            }
        }
    }
    // Returned only for an input that is in no block's fields.
    return Block::Fan; // every input is in the layout
}

FormulaBlock formulaBlockOf(FormulaList list) {
    switch (list) {
    case List::FanPressureUnit:
        return Block::Fan;
    case List::PumpPressureUnit:
        return Block::Pump;
    case List::AcQuantity:
        return Block::ThreePhase;
    }
    return Block::Fan;
}

// Both sheets are built on the first call, and the references stay valid for the rest of the run.
const FormulaUnitsInfo& formulaUnits(FormulaUnits units) {
    static const FormulaUnitsInfo english = englishUnits();
    static const FormulaUnitsInfo metric = metricUnits();
    return units == FormulaUnits::Metric ? metric : english;
}

// Starting values come from the chosen unit system, so a Metric sheet begins at 1500 rpm where an
// English one does not.
FormulaSheet::FormulaSheet(FormulaUnits units)
    : mUnits(units), mValues(formulaUnits(units).initialValues) {}

double FormulaSheet::value(FormulaInput input) const {
    return mValues[formulaIndex(input)];
}

void FormulaSheet::setValue(FormulaInput input, double value) {
    mValues[formulaIndex(input)] = value;
}

int FormulaSheet::selection(FormulaList list) const {
    return mSelections[formulaIndex(list)];
}

// An out-of-range index is ignored and the previous selection kept. The bound comes from the
// current unit system, so the fan pressure list accepts 0 to 3 on a Metric sheet but only 0 to 2
// on an English one. This keeps the table lookups in CalculatorFormulas inside their arrays.
void FormulaSheet::setSelection(FormulaList list, int index) {
    if (index >= 0 && index < unitsInfo().listItems[formulaIndex(list)].size()) {
        mSelections[formulaIndex(list)] = index;
    }
}

// Writes the corrected value back, so the field and later computations use it. changed is only
// ever set, never cleared, so several corrections in one compute() accumulate into one flag.
template <typename Correct>
void FormulaSheet::correct(FormulaInput input, Correct how, bool& changed) {
    const Correction c = how(value(input));
    setValue(input, c.value);
    changed = changed || c.changed;
}

// Corrections run before the slip check and before evaluate(), so both see the corrected values.
// outcome.beep reports that an entered value was replaced.
FormulaOutcome FormulaSheet::compute(FormulaBlock block) {
    FormulaOutcome outcome;
    switch (block) {
    case Block::Fan:
        correct(In::FanEfficiency, ClampEfficiency, outcome.beep);
        break;
    case Block::Pump:
        correct(In::PumpEfficiency, ClampEfficiency, outcome.beep);
        break;
    case Block::TorqueFromPower:
        correct(In::TorqueSpeed, CorrectSpeed, outcome.beep);
        break;
    case Block::SynchronousSpeed: {
        bool silent = false; // the pole count is put right without the alert sound
        correct(In::Poles, CorrectPoles, silent);
        break;
    }
    // Both are clamped whatever quantity is selected, including when the field is disabled.
    case Block::ThreePhase:
        correct(In::AcPowerFactor, ClampEfficiency, outcome.beep);
        correct(In::AcEfficiency, ClampEfficiency, outcome.beep);
        break;
    default:
        break;
    }
    // The warning is set in addition to the text; in that case evaluate() returns an empty result,
    // so the slip block shows "Error!".
    if (block == Block::Slip &&
        Slip(value(In::SynchronousSpeed), value(In::FullLoadSpeed)).fullLoadAboveSynchronous) {
        outcome.warning = kSlipWarning;
    }
    const std::optional<double> result = evaluate(block);
    // An empty entry from kErrorTexts leaves outcome.text empty, which means the previous result
    // text stays.
    outcome.text = result ? std::optional<QString>(resultText(block, *result))
                          : kErrorTexts[formulaIndex(block)];
    return outcome;
}

// Only reads the sheet; any correction has to come from compute() first. The blocks from
// synchronous speed onward use the same formula in both unit systems.
std::optional<double> FormulaSheet::evaluate(FormulaBlock block) const {
    const auto v = [this](FormulaInput input) { return value(input); };
    const bool metric = mUnits == FormulaUnits::Metric;
    switch (block) {
    case Block::Fan: {
        // On a Metric sheet the same index is read as a MetricPressureUnit, on an English sheet as
        // a FanPressureUnit; setSelection() keeps it within the current list.
        const int unit = selection(List::FanPressureUnit);
        return metric ? FanKw(v(In::FanFlow), v(In::FanPressure),
                              static_cast<MetricPressureUnit>(unit), v(In::FanEfficiency))
                      : FanHp(v(In::FanFlow), v(In::FanPressure),
                              static_cast<FanPressureUnit>(unit), v(In::FanEfficiency));
    }
    case Block::Pump: {
        const int unit = selection(List::PumpPressureUnit);
        return metric ? PumpKw(v(In::PumpFlow), v(In::PumpPressure),
                               static_cast<MetricPressureUnit>(unit), v(In::SpecificGravity),
                               v(In::PumpEfficiency))
                      : PumpHp(v(In::PumpFlow), v(In::PumpPressure),
                               static_cast<PumpPressureUnit>(unit), v(In::SpecificGravity),
                               v(In::PumpEfficiency));
    }
    case Block::Rotating:
        return metric ? RotatingKw(v(In::RotatingTorque), v(In::RotatingSpeed))
                      : RotatingHp(v(In::RotatingTorque), v(In::RotatingSpeed));
    case Block::Linear:
        return metric ? LinearKw(v(In::LinearForce), v(In::LinearVelocity))
                      : LinearHp(v(In::LinearForce), v(In::LinearVelocity));
    case Block::TorqueFromPower:
        return metric ? TorqueNmFromPower(v(In::TorquePower), v(In::TorqueSpeed))
                      : TorqueFromPower(v(In::TorquePower), v(In::TorqueSpeed));
    case Block::TorqueFromForce:
        return metric ? TorqueNmFromForce(v(In::TorqueForce), v(In::TorqueRadius))
                      : TorqueFromForce(v(In::TorqueForce), v(In::TorqueRadius));
    case Block::AccelerationTorque:
        return metric ? AverageAccelerationTorqueNm(v(In::FullLoadTorque), v(In::BreakdownTorque),
                                                    v(In::LockedRotorTorque))
                      : AverageAccelerationTorque(v(In::FullLoadTorque), v(In::BreakdownTorque),
                                                  v(In::LockedRotorTorque));
    case Block::SynchronousSpeed:
        return CalculatorFormulas::SynchronousSpeed(v(In::Frequency), v(In::Poles));
    case Block::Slip:
        return CalculatorFormulas::Slip(v(In::SynchronousSpeed), v(In::FullLoadSpeed)).percent;
    case Block::Resistance:
        return CalculatorFormulas::Resistance(v(In::ResistanceVolts), v(In::ResistanceAmps));
    case Block::Current:
        return CalculatorFormulas::Current(v(In::CurrentVolts), v(In::CurrentOhms));
    case Block::Voltage:
        return CalculatorFormulas::Voltage(v(In::VoltageAmps), v(In::VoltageOhms));
    case Block::ThreePhase:
        return ThreePhase(static_cast<ThreePhaseQuantity>(selection(List::AcQuantity)),
                          v(In::AcVolts), v(In::AcAmps), v(In::AcPower), v(In::AcPowerFactor),
                          v(In::AcEfficiency));
    }
    return std::nullopt;
}

QString FormulaSheet::resultText(FormulaBlock block, double value) const {
    const QString number = FormatNumber(0, 2, 0, value);
    const QString unit = block == Block::ThreePhase
                             ? kAcUnits[static_cast<std::size_t>(selection(List::AcQuantity))]
                             : unitsInfo().resultUnits[formulaIndex(block)];
    if (block == Block::Slip) {
        return number + unit; // one blank only: "2.78 %"
    }
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString FormulaSheet::fieldText(FormulaInput input) const {
    return FormatNumber(0, input == In::Poles ? 0 : 2, 0, value(input));
}

// Only the three-phase fields can be disabled, depending on the quantity selected; every other
// input is always enabled.
bool FormulaSheet::isInputEnabled(FormulaInput input) const {
    return !isComputedBy(static_cast<ThreePhaseQuantity>(selection(List::AcQuantity)), input);
}
