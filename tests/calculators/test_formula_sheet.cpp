/*
 * Tests the formula sheet, which holds input values and list selections for one unit system and
 * turns a block's inputs into a display text, a beep flag and a warning. Each test builds a fresh
 * sheet, so any input it does not set keeps the sheet's default. setValue and setSelection come
 * before compute, and fieldText then shows any corrected value that compute stored back. The
 * fixture keeps English separators during each test, so expected texts such as "1,800.00  RPM" use
 * a comma for thousands and a point for decimals. The last test checks the block and field layout
 * tables against the input and block counts.
 */
#include "CalculatorTestSupport.h"
#include "FormulaSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using In = FormulaInput;
using Block = FormulaBlock;
using List = FormulaList;

// One row of the result table: the unit system, the block to compute, the inputs to set, the list
// indices to select, and the exact text that compute must produce.
struct ResultCase {
    std::string name;
    FormulaUnits units;
    Block block;
    std::vector<std::pair<In, double>> values;
    std::vector<std::pair<List, int>> selections;
    QString expected;
};

class FormulaSheetTest : public ::testing::Test {
protected:
    calctest::ScopedSeparators separators;
};

TEST_F(FormulaSheetTest, ResultTextsOfTheWorkedExamples) {
    // Texts are compared exactly. Most units follow two blanks, "%" follows one, efficiency and
    // power factor have no unit, and slip fails as "Error!" while other blocks fail as "Error".
    // Pole cases trace as 60 × 120 / 6 = 1,200 RPM for 5 corrected to 6, and 7200 / 98 = 73.47 RPM
    // for 99 corrected to 98.
    const std::vector<ResultCase> cases = {
        {"fan at 2 in. wg. (two blanks before HP)",
         FormulaUnits::English,
         Block::Fan,
         {{In::FanFlow, 10000}, {In::FanPressure, 2}, {In::FanEfficiency, 0.7}},
         {{List::FanPressureUnit, 2}},
         "4.50  HP"},
        {"pump at 100 ft",
         FormulaUnits::English,
         Block::Pump,
         {{In::PumpFlow, 500}, {In::PumpPressure, 100}, {In::PumpEfficiency, 0.75}},
         {},
         "16.84  HP"},
        {"pump at 43.3 PSI",
         FormulaUnits::English,
         Block::Pump,
         {{In::PumpFlow, 500}, {In::PumpPressure, 43.3}, {In::PumpEfficiency, 0.75}},
         {{List::PumpPressureUnit, 1}},
         "16.85  HP"},
        {"4 poles at 60 Hz",
         FormulaUnits::English,
         Block::SynchronousSpeed,
         {},
         {},
         "1,800.00  RPM"},
        {"5 poles count as 6",
         FormulaUnits::English,
         Block::SynchronousSpeed,
         {{In::Poles, 5}},
         {},
         "1,200.00  RPM"},
        {"99 poles count as 98",
         FormulaUnits::English,
         Block::SynchronousSpeed,
         {{In::Poles, 99}},
         {},
         "73.47  RPM"},
        {"slip with one blank before %", FormulaUnits::English, Block::Slip, {}, {}, "2.78 %"},
        {"full load above synchronous",
         FormulaUnits::English,
         Block::Slip,
         {{In::FullLoadSpeed, 1850}},
         {},
         "Error!"},
        {"resistance 0",
         FormulaUnits::English,
         Block::Current,
         {{In::CurrentOhms, 0}},
         {},
         "Error"},
        {"current 0",
         FormulaUnits::English,
         Block::Resistance,
         {{In::ResistanceAmps, 0}},
         {},
         "Error"},
        {"ohm's law voltage", FormulaUnits::English, Block::Voltage, {}, {}, "24.00  Volt(s)"},
        {"speed 0 becomes 1",
         FormulaUnits::English,
         Block::TorqueFromPower,
         {{In::TorqueSpeed, 0}},
         {},
         "525,200.00  LbFt"},
        {"acceleration torque",
         FormulaUnits::English,
         Block::AccelerationTorque,
         {},
         {},
         "45.00  LbFt"},
        {"torque of force and radius overflows",
         FormulaUnits::English,
         Block::TorqueFromForce,
         {{In::TorqueForce, std::numeric_limits<double>::max()}},
         {},
         "Error"},
        {"volt-amperes at 460 V, 100 A",
         FormulaUnits::English,
         Block::ThreePhase,
         {{In::AcAmps, 100}},
         {{List::AcQuantity, 5}},
         "79.67  KVA"},
        {"amperes", FormulaUnits::English, Block::ThreePhase, {}, {}, "184.58  A."},
        {"efficiency is a plain number",
         FormulaUnits::English,
         Block::ThreePhase,
         {},
         {{List::AcQuantity, 1}},
         "1.05"},
        {"power factor is a plain number",
         FormulaUnits::English,
         Block::ThreePhase,
         {},
         {{List::AcQuantity, 2}},
         "0.98"},
        {"amperes at 0 V",
         FormulaUnits::English,
         Block::ThreePhase,
         {{In::AcVolts, 0}},
         {},
         "Error"},
        {"metric torque of 10 kW at 1500 RPM",
         FormulaUnits::Metric,
         Block::TorqueFromPower,
         {{In::TorquePower, 10}},
         {},
         "63.66  Nm"},
        {"metric rotating power in kW", FormulaUnits::Metric, Block::Rotating, {}, {}, "1.57  kW"},
        {"metric horse power stays HP",
         FormulaUnits::Metric,
         Block::ThreePhase,
         {},
         {{List::AcQuantity, 3}},
         "94.73  HP"},
        {"metric synchronous speed at 50 Hz",
         FormulaUnits::Metric,
         Block::SynchronousSpeed,
         {},
         {},
         "1,500.00  RPM"},
    };
    // Each case gets its own sheet, so values and selections never carry over from one case to the
    // next.
    for (const ResultCase& c : cases) {
        FormulaSheet sheet(c.units);
        for (const auto& [input, value] : c.values) {
            sheet.setValue(input, value);
        }
        for (const auto& [list, index] : c.selections) {
            sheet.setSelection(list, index);
        }
        const FormulaOutcome outcome = sheet.compute(c.block);
        // An ASSERT inside the loop ends the whole test at the first case without text, and the
        // later cases do not run.
        ASSERT_TRUE(outcome.text.has_value()) << c.name;
        EXPECT_EQ(*outcome.text, c.expected) << c.name;
    }
}

TEST_F(FormulaSheetTest, CorrectionsAreStoredAndBeepExceptForPoles) {
    struct Case {
        Block block;
        In input;
        double entered;
        QString field;
        bool beep;
    };
    // Efficiencies above 1, such as 75, become 1.00 and those below 0.1 become 0.10. A speed that
    // is not above zero becomes 1.00, and poles are made even within 2 to 98. The last case is
    // already in range, so it keeps its text and does not beep. Corrected poles are shown without
    // decimals.
    const std::vector<Case> cases = {
        {Block::Fan, In::FanEfficiency, 75, "1.00", true},
        {Block::Pump, In::PumpEfficiency, 0.05, "0.10", true},
        {Block::ThreePhase, In::AcEfficiency, 85, "1.00", true},
        {Block::ThreePhase, In::AcPowerFactor, 0, "0.10", true},
        {Block::TorqueFromPower, In::TorqueSpeed, -3, "1.00", true},
        {Block::SynchronousSpeed, In::Poles, 99, "98", false},
        {Block::SynchronousSpeed, In::Poles, 0, "2", false},
        {Block::Fan, In::FanEfficiency, 0.5, "0.50", false},
    };
    for (const Case& c : cases) {
        FormulaSheet sheet(FormulaUnits::English);
        sheet.setValue(c.input, c.entered);
        const FormulaOutcome outcome = sheet.compute(c.block);
        EXPECT_EQ(sheet.fieldText(c.input), c.field) << c.entered;
        EXPECT_EQ(outcome.beep, c.beep) << c.entered;
        // None of these corrections sets the warning; they only beep, and poles do not even beep.
        EXPECT_TRUE(outcome.warning.isEmpty());
    }
}

TEST_F(FormulaSheetTest, PolesNearAnEvenCountAreUsedAsEntered) {
    FormulaSheet sheet(FormulaUnits::English);
    sheet.setValue(In::Poles, 4.4);
    // 4.4 rounds to an even 4, so compute uses 4.4 as entered: 60 × 120 / 4.4 = 1,636.36 RPM. The
    // field shows the rounded 4, but the stored value stays 4.4.
    EXPECT_EQ(sheet.compute(Block::SynchronousSpeed).text, QString("1,636.36  RPM"));
    EXPECT_DOUBLE_EQ(sheet.value(In::Poles), 4.4);
    EXPECT_EQ(sheet.fieldText(In::Poles), "4");
}

TEST_F(FormulaSheetTest, SlipWarnsOnlyWhenFullLoadExceedsSynchronous) {
    FormulaSheet sheet(FormulaUnits::English);
    sheet.setValue(In::FullLoadSpeed, 1850);
    // The second check pins the warning text word for word, so any change to the wording fails
    // this test.
    EXPECT_EQ(sheet.compute(Block::Slip).warning, kSlipWarning);
    EXPECT_EQ(kSlipWarning, "Synchronous Speed must to be greater or equal to Full Load RPM!");

    // Two zero speeds fail without the warning.
    sheet.setValue(In::SynchronousSpeed, 0);
    sheet.setValue(In::FullLoadSpeed, 0);
    const FormulaOutcome zero = sheet.compute(Block::Slip);
    EXPECT_TRUE(zero.warning.isEmpty());
    EXPECT_EQ(zero.text, QString("Error!"));
}

TEST_F(FormulaSheetTest, FailedFanAndPumpKeepTheirText) {
    constexpr double kMax = std::numeric_limits<double>::max();
    FormulaSheet sheet(FormulaUnits::Metric);
    sheet.setValue(In::FanFlow, kMax);
    sheet.setValue(In::PumpFlow, kMax);
    // An overflowing fan or pump result yields no text at all, not an "Error" text, and the
    // entered flow is left uncorrected.
    EXPECT_FALSE(sheet.compute(Block::Fan).text.has_value());
    EXPECT_FALSE(sheet.compute(Block::Pump).text.has_value());
    EXPECT_DOUBLE_EQ(sheet.value(In::FanFlow), kMax);
}

TEST_F(FormulaSheetTest, ThreePhaseQuantityDisablesWhatItComputes) {
    // Maps each quantity index to the inputs that must be disabled. The computed quantity itself
    // is always among them, e.g. 0 (amperes) disables AcAmps. Index 5 (volt-amperes) also disables
    // power, power factor and efficiency, because it needs only volts and amperes. Indices 3 and 4
    // both disable AcPower.
    const std::vector<std::pair<int, std::vector<In>>> cases = {
        {0, {In::AcAmps}},        {1, {In::AcEfficiency}},
        {2, {In::AcPowerFactor}}, {3, {In::AcPower}},
        {4, {In::AcPower}},       {5, {In::AcPower, In::AcPowerFactor, In::AcEfficiency}},
    };
    const std::vector<In> acInputs = {In::AcVolts, In::AcAmps, In::AcPower, In::AcPowerFactor,
                                      In::AcEfficiency};
    for (const auto& [quantity, disabled] : cases) {
        FormulaSheet sheet(FormulaUnits::English);
        sheet.setSelection(List::AcQuantity, quantity);
        for (const In input : acInputs) {
            // Every AC input that is not listed must be enabled, so AcVolts is enabled for every
            // quantity.
            const bool expected =
                std::find(disabled.begin(), disabled.end(), input) == disabled.end();
            EXPECT_EQ(sheet.isInputEnabled(input), expected)
                << "quantity " << quantity << " input " << static_cast<int>(input);
        }
    }
}

TEST_F(FormulaSheetTest, SelectionOutsideTheListIsIgnored) {
    FormulaSheet sheet(FormulaUnits::English);
    sheet.setSelection(List::FanPressureUnit, 2);
    // An index past the end of the list is ignored and leaves the earlier selection in place; it
    // is not clamped.
    sheet.setSelection(List::FanPressureUnit, 3); // English fan pressure has three units
    EXPECT_EQ(sheet.selection(List::FanPressureUnit), 2);
    FormulaSheet metric(FormulaUnits::Metric);
    metric.setSelection(List::FanPressureUnit, 3);
    // The metric fan pressure list accepts index 3, so it has at least four entries.
    EXPECT_EQ(metric.selection(List::FanPressureUnit), 3);
}

TEST_F(FormulaSheetTest, LayoutCoversEveryInputOnce) {
    // seen counts how often each input appears in the layout. Every count must be exactly 1, so a
    // missing input (0) or a repeated one (2) fails.
    std::vector<int> seen(kFormulaInputCount, 0);
    for (const FormulaBlockInfo& block : formulaBlocks()) {
        for (const FormulaFieldInfo& field : block.fields) {
            ++seen[static_cast<std::size_t>(field.input)];
            EXPECT_EQ(formulaBlockOf(field.input), block.block) << field.objectName;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(kFormulaInputCount));
    for (std::size_t i = 0; i < kFormulaBlockCount; ++i) {
        // Blocks must be listed in enum order, so formulaBlocks()[b] describes block b.
        EXPECT_EQ(static_cast<std::size_t>(formulaBlocks()[i].block), i);
    }
}

} // namespace
