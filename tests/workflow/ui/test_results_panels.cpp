// The two Step 4 layouts show the result slots' texts under their captions: every label of
// the arrangement exists, takes its slot's text and colour, and the yearly rebates show only
// for a yearly incentive.

#include "ResultsPanels.h"
#include "ResultsTestSupport.h"
#include "SystemsTreeController.h"

#include <QComboBox>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using resultstest::WorkflowFixture;

// The labels of each layout, as its arrangement places them.
const QStringList SystemCalculationLabels{
    "Tot_Opr_Hours", "Tot_Present_Kw", "Tot_Kw_System", "Tot_Kw_Saved", "Tot_Present_Co2",
    "Tot_Co2_System", "Tot_Co2_Saved", "Tot_Multi", "SystemType", "FlowControlLabel2", "FlowType",
    "SystemIdLabel", "PaybackLabel02", "Tot_Equipment_Cost", "Tot_Install_Cost", "Tot_Util_Rebate",
    "Tot_Energy_Saved_Year1", "Net_Cash_Flow_Year1", "Tot_Energy_Saved_Year2",
    "Tot_Energy_Saved_Year5", "Tot_Util_Rebate_Year2", "Tot_Util_Rebate_Year5",
    "Net_Cash_Flow_Year2", "Net_Cash_Flow_Year5", "Tot_Equipment_Cost_5Years",
    "Tot_Install_Cost_5Years", "Tot_Util_Rebate_5Years", "Tot_Energy_Saved_After_5Years",
    "Net_Cash_Flow_Total_5Year",
    // never shown, read by the report
    "Opr_Hours", "Present_Kw", "Kw_System", "Kw_Saved", "Present_Co2", "Co2_System", "Co2_Saved",
    "Tot_Single", "Energy_Saved", "Demand_Saved", "Tot_Energy_Saved", "Tot_Demand_Saved",
    "Install_Cost", "Util_Rebate", "Equipment_Cost"};
// The overview layout's labels. This test only checks that they exist; their texts are checked
// slot by slot in expectSlotTexts.
const QStringList ProjectOverviewLabels{
    "Tot_Present_Kw3",     "Tot_Kw_System3",    "Tot_Kw_Saved3",    "ProjectNameLabel",
    "WeightLabelMain",     "Tot_Present_Co23",  "Tot_Co2_System3",  "Tot_Co2_Saved3",
    "Tot_Equipment_Cost3", "Tot_Install_Cost3", "Tot_Util_Rebate3", "Tot_Multi3",
    "PaybackLabel023",     "Co2LabelMain"};

// Every label of the panel that stands for a slot shows that slot's text.
void expectSlotTexts(const QWidget& panel, const ResultSlots& results) {
    // Counts the labels actually compared. findChild returns null for names a layout lacks, and
    // those names are skipped silently.
    int compared = 0;
    for (int slot = 0; slot < ResultSlotCount; ++slot) {
        // A slot can be named by several labels, and each name is looked up in this panel.
        for (const QString& name : resultSlotLabelNames(slot)) {
            if (const auto* label = panel.findChild<QLabel*>(name)) {
                EXPECT_EQ(label->text(), results[static_cast<std::size_t>(slot)].text)
                    << name.toStdString();
                ++compared;
            }
        }
    }
    // Guards against an empty pass: if no names matched the panel, no EXPECT_EQ would run at all.
    EXPECT_GT(compared, 10);
}

class ResultsPanelsTest : public ::testing::Test {
protected:
    // Runs the refresh for the fixture's project and records a failed refresh as a test failure.
    // Default texts are returned so the caller can go on.
    ResultTexts refresh() {
        const std::optional<ResultTexts> texts =
            refreshResults(fx.project, 1, 3, fx.preferences, fx.switches);
        EXPECT_TRUE(texts.has_value());
        return texts.value_or(ResultTexts{});
    }

    // Declared before the panels, which are given its switches.
    WorkflowFixture fx{resultstest::quietSwitches(FeatureSwitches::FullVariant())};
    SystemCalculationPanel calculation{fx.switches};
    ProjectResultsPanel overview{fx.switches};
};

TEST_F(ResultsPanelsTest, EveryLabelOfBothArrangementsExists) {
    // Existence only: a missing name fails with that name in the message.
    for (const QString& name : SystemCalculationLabels) {
        EXPECT_NE(calculation.findChild<QLabel*>(name), nullptr) << name.toStdString();
    }
    for (const QString& name : ProjectOverviewLabels) {
        EXPECT_NE(overview.findChild<QLabel*>(name), nullptr) << name.toStdString();
    }
}

TEST_F(ResultsPanelsTest, LabelsShowTheResultTextsOfTheirSlots) {
    const ResultTexts texts = refresh();
    // Both panels take the same texts, so expectSlotTexts can compare them against one slot array.
    calculation.showResults(texts);
    overview.showResults(texts);
    expectSlotTexts(calculation, texts.resultSlots);
    expectSlotTexts(overview, texts.resultSlots);
    // Spot checks against the model's own figures.
    EXPECT_EQ(calculation.findChild<QLabel*>("SystemIdLabel")->text(),
              QStringLiteral("Supply fan"));
    EXPECT_EQ(calculation.findChild<QLabel*>("FlowType")->text(), QStringLiteral("Outlet Damper"));
    // A cost is shown with the currency symbol and a space before the number.
    EXPECT_TRUE(calculation.findChild<QLabel*>("Tot_Equipment_Cost")->text().startsWith("$ "));

    // A clear puts "N/A" everywhere, in the default colour.
    calculation.showSlots(clearedResultSlots());
    // One label stands as a sample of the cleared state.
    EXPECT_EQ(calculation.findChild<QLabel*>("PaybackLabel02")->text(), QStringLiteral("N/A"));
}

TEST_F(ResultsPanelsTest, SlotColoursReachTheLabelsAndUnwrittenSlotsKeepTheirTexts) {
    // A default slot array in which only slots 19 and 84 are marked written. The checks below show
    // slot 19 reaching PaybackLabel02 and slot 84 reaching SystemIdLabel.
    ResultSlots results{};
    results[19] = {true, QStringLiteral("Never"), SlotColour::Red};
    results[84] = {true, QStringLiteral("Pump 7"), SlotColour::Unchanged};
    // Clearing first puts N/A everywhere. Tot_Multi keeping N/A then shows that an unwritten slot
    // is left alone.
    calculation.showSlots(clearedResultSlots());
    calculation.showSlots(results);
    const auto* payback = calculation.findChild<QLabel*>("PaybackLabel02");
    EXPECT_EQ(payback->text(), QStringLiteral("Never"));
    // The colour reaches the label through its palette's WindowText role.
    EXPECT_EQ(payback->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(calculation.findChild<QLabel*>("SystemIdLabel")->text(), QStringLiteral("Pump 7"));
    EXPECT_EQ(calculation.findChild<QLabel*>("Tot_Multi")->text(), QStringLiteral("N/A"))
        << "a slot the refresh did not write keeps its text";
}

TEST_F(ResultsPanelsTest, YearlyRebatesShowOnlyForAYearlyIncentive) {
    const auto* rebates = calculation.findChild<QWidget*>("pnlStp4_SystCalc_UtilRebt");
    ASSERT_NE(rebates, nullptr);
    // Interval 0 shows the yearly rebates and interval 1 hides them. The refresh and showResults
    // are rerun after each change, so the panel sees the new texts.
    fx.system(1).SetMotorPowerRebateInterval(0);
    calculation.showResults(refresh());
    // isVisibleTo checks against the panel itself, so the check works although the panel is never
    // shown on screen.
    EXPECT_TRUE(rebates->isVisibleTo(&calculation));
    fx.system(1).SetMotorPowerRebateInterval(1);
    calculation.showResults(refresh());
    EXPECT_FALSE(rebates->isVisibleTo(&calculation));
}

// Rows of their own for a system off the cube law and a drive whose efficiency changes with
// flow, in both variants; a plain system shows neither.
TEST(ResultsPanelsShape, FixedPressureAndDriveCurveRowsOnlyWhenUsed) {
    // The same checks run under the standard switches and the quiet full variant, each with a
    // fresh fixture and panel.
    for (const FeatureSwitches& switches :
         {resultstest::standardSwitches(),
          resultstest::quietSwitches(FeatureSwitches::FullVariant())}) {
        WorkflowFixture fx{switches};
        SystemCalculationPanel calculation{fx.switches};
        const auto* fixedRow = calculation.findChild<QWidget*>("pnlStp4_SystCalc_FixdPres");
        const auto* driveRow = calculation.findChild<QWidget*>("pnlStp4_SystCalc_DrivEffc");
        ASSERT_NE(fixedRow, nullptr);
        ASSERT_NE(driveRow, nullptr);
        // ASSERT_TRUE inside a lambda returns only from the lambda, so a failed refresh ends this
        // show call and not the test.
        const auto show = [&] {
            const auto texts = refreshResults(fx.project, 1, 3, fx.preferences, fx.switches);
            ASSERT_TRUE(texts.has_value());
            calculation.showResults(*texts);
        };
        // A plain system from the fixture shows neither row.
        show();
        EXPECT_FALSE(fixedRow->isVisibleTo(&calculation));
        EXPECT_FALSE(driveRow->isVisibleTo(&calculation));

        // A share of 40 makes the fixed-pressure row appear. The curve values 98 - p fall with p,
        // so p = 1, 2, 3 give 97, 96 and 95, which are the texts checked below.
        fx.system(1).SetFixedPressureShare(40);
        for (int a = 1; a <= 3; ++a) {
            for (int p = 1; p <= 10; ++p) {
                fx.project.SetControlCurve(a, 1, p, 98.0 - p);
            }
        }
        show();
        EXPECT_TRUE(fixedRow->isVisibleTo(&calculation));
        EXPECT_TRUE(driveRow->isVisibleTo(&calculation));
        EXPECT_EQ(calculation.findChild<QLabel*>("lblStp4_SystCalc_FixdPres_Valu")->text(),
                  QStringLiteral("40.0 %"));
        // The drive row lists the curve values separated by semicolons; only the first three are
        // compared.
        EXPECT_TRUE(calculation.findChild<QLabel*>("lblStp4_SystCalc_DrivEffc_Valu")
                        ->text()
                        .startsWith(QStringLiteral("97.0; 96.0; 95.0")));
    }
}

TEST_F(ResultsPanelsTest, GraphButtonsAskForTheirGraphs) {
    // Each spy records every emission with its arguments, so the tab a button asked for can be
    // read back.
    QSignalSpy calculationGraphs(&calculation, &SystemCalculationPanel::graphRequested);
    QSignalSpy overviewGraphs(&overview, &ProjectResultsPanel::graphRequested);
    QSignalSpy projectGraph(&overview, &ProjectResultsPanel::projectPaybackGraphRequested);
    calculation.findChild<QPushButton*>("bibStp4_SystCalc_EnrgSave")->click();
    overview.findChild<QPushButton*>("bibStp4_Over_Co2Emis")->click();
    overview.findChild<QPushButton*>("bibStp4_Over_PaybTotlProj")->click();
    ASSERT_EQ(calculationGraphs.size(), 1);
    // The tab travels as a QVariant and is converted back to GraphTab to compare.
    EXPECT_EQ(calculationGraphs.at(0).at(0).value<GraphTab>(), GraphTab::EnergySavings);
    ASSERT_EQ(overviewGraphs.size(), 1);
    EXPECT_EQ(overviewGraphs.at(0).at(0).value<GraphTab>(), GraphTab::Co2Emissions);
    EXPECT_EQ(projectGraph.size(), 1);

    // The project bar covers the six buttons of a single-system project.
    const auto* six = overview.findChild<QWidget*>("pnlStp4_Over_Btns");
    // Multi-system mode hides the six single-system buttons, and leaving it brings them back.
    overview.setMultiSystem(true);
    EXPECT_FALSE(six->isVisibleTo(&overview));
    overview.setMultiSystem(false);
    EXPECT_TRUE(six->isVisibleTo(&overview));
}

TEST_F(ResultsPanelsTest, DefinedSystemsListIsHiddenWhileEmptyAndNamesTheChosenSystem) {
    auto* list = overview.findChild<QComboBox*>("cboDefinedSystems");
    ASSERT_NE(list, nullptr);
    // An empty list hides the combo box.
    overview.setDefinedSystems({});
    EXPECT_FALSE(list->isVisibleTo(&overview));
    DefinedSystemsList systems;
    // Items keep the given order, B first, each with its system number. selectedRow 1 picks "A".
    systems.items = {{QStringLiteral("B"), 2}, {QStringLiteral("A"), 1}};
    systems.selectedRow = 1;
    overview.setDefinedSystems(systems);
    EXPECT_TRUE(list->isVisibleTo(&overview));
    EXPECT_EQ(list->currentText(), QStringLiteral("A"));
    QSignalSpy chosen(&overview, &ProjectResultsPanel::definedSystemChosen);
    // Setting the index sends no activated signal, so the test emits it the way a user's pick
    // would.
    list->setCurrentIndex(0);
    emit list->activated(0);
    ASSERT_EQ(chosen.size(), 1);
    // Row 0 is B, so the signal carries B's number 2, not the row index.
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
}

} // namespace
