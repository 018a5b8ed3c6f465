// Whole estimates through the project window: walked from the keyboard alone, the Step 4
// texts of an opened file against the command line's results text, and a project opened,
// changed, saved and opened again.

#include "ProjectWindowFixture.h"

#include "DisplayContext.h"
#include "ProjectOverviewPanel.h"
#include "ResultsText.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "UiLists.h"

#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

using namespace projectwindow;

// The build supplies the sample files' directory; the trailing slash lets file names be appended
// directly.
const QString ProjectFiles = QStringLiteral(DOVKEL_PROJECT_FILES_DIR "/");

// A mnemonic, then the wait for what it does: a button clicks itself after its short press
// animation, a caption moves the focus at once. Never a fixed time: a loaded machine may
// take longer, an idle one need not wait at all.
template <class Done> bool alt(Qt::Key key, Done done) {
    // The key goes to whatever widget holds the focus, as a real Alt press would. qWaitFor returns
    // false once its timeout passes, so a missing effect fails the assertion instead of hanging.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    return QTest::qWaitFor(done);
}

// --- the keyboard alone ---
class KeyboardWalkTest : public ::testing::Test, public ProjectWindowHarness {
protected:
    // The keyboard walk always runs under the full switch set, which has the multi-system overview
    // and its Add System button.
    KeyboardWalkTest() : ProjectWindowHarness(fullVariant()) {}
};

// focusOn, onPage and showing build the conditions alt waits for. The whole estimate is entered
// with mnemonics, Tab and Ctrl+A only. It starts with a project name and contact, adds one fan
// system with a name and 75 hp, views its results on Step 4, and closes from Step 5. The stored
// system and customer contact are checked afterwards.
TEST_F(KeyboardWalkTest, AMultiSystemEstimateIsWalkedWithMnemonicsAndTab) {
    const auto focusOn = [this](const char* name) {
        return [this, name] { return QApplication::focusWidget() == control(name); };
    };
    const auto onPage = [this](int step) { return [this, step] { return page() == step; }; };
    const auto showing = [this](const char* name) { return [this, name] { return shown(name); }; };

    showProject();
    ASSERT_TRUE(shown("ProjectPanel"));
    ASSERT_TRUE(alt(Qt::Key_S, focusOn("ProjectName"))); // &Start Project
    QTest::keyClicks(QApplication::focusWidget(), "Mill");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control("ContactFor")) << "Tab follows the page";
    QTest::keyClicks(QApplication::focusWidget(), "R. Ames");

    ASSERT_TRUE(alt(Qt::Key_C, onPage(Step2))); // &Continue
    ASSERT_TRUE(alt(Qt::Key_C, onPage(Step3)));
    ASSERT_TRUE(shown("pnlStp3_ProjMgmt"));

    // &Add System on the overview opens the editor.
    ASSERT_TRUE(alt(Qt::Key_A, showing("pnlStp3_EditSyst")));
    ASSERT_TRUE(shown("pnlAddSystemButtons"));
    ASSERT_TRUE(alt(Qt::Key_N, focusOn("SystemIndentification"))); // &Name:
    QTest::keyClicks(QApplication::focusWidget(), "Supply fan");
    ASSERT_TRUE(alt(Qt::Key_P, focusOn("A108"))); // &Power:
    // Ctrl+A selects the power field's current text, so typing 75 replaces it instead of being
    // appended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "75");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // &Add System of the editor.
    ASSERT_TRUE(alt(Qt::Key_A, [this] { return core->State().systemCount == 1; }));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(shown("pnlStp3_ProjMgmt"));
    EXPECT_EQ(window->editor().currentSystem(), 1) << "the new system is selected";

    ASSERT_TRUE(alt(Qt::Key_C, onPage(Step4)));
    EXPECT_TRUE(shown("pnlStp4_Over"));
    EXPECT_NE(control<QLabel>("Tot_Multi3")->text(), "N/A");
    EXPECT_EQ(control<QLabel>("ProjectNameLabel")->text(), "Mill");
    EXPECT_EQ(control<QComboBox>("cboDefinedSystems")->currentText(), "Supply fan");
    ASSERT_TRUE(alt(Qt::Key_S, showing("pnlStp4_SystCalc"))); // &System Calculation
    EXPECT_EQ(control<QLabel>("SystemIdLabel")->text(), "Supply fan");

    ASSERT_TRUE(alt(Qt::Key_C, onPage(Step5)));
    ASSERT_EQ(lastButton(), "&Close");
    ASSERT_TRUE(alt(Qt::Key_C, [this] { return !window->isVisible(); }));
    EXPECT_TRUE(messages.shown.empty());
    const TQfnEnergySystem& system = *core->Project().System(1);
    EXPECT_EQ(system.SystemName(), "Supply fan");
    EXPECT_EQ(system.MotorPowerHp(), 75);
    EXPECT_EQ(core->ReadBuffer().customer.contact, "R. Ames");
}

// --- Step 4 against the command line ---

struct StepFourRow {
    // Heading the row falls under; an empty section prints no heading, and its rows are indented
    // two spaces instead of four.
    const char* section;
    const char* caption; // nullptr: the label stands alone; "": the caption label's text
    const char* label;   // nullptr: the caption is a note
    // Label whose text replaces caption; when label is null it is also the widget whose visibility
    // decides if the row is printed.
    const char* captionLabel = nullptr;
};
// The system calculation and the project overview as the results text lays them out.
constexpr auto SystemRows = std::to_array<StepFourRow>({
    {"", "Type:", "SystemType"},
    {"", "", "FlowType", "FlowControlLabel2"},
    {"", "System Identification:", "SystemIdLabel"},
    {"Operating Info", "Operating Hours:", "Tot_Opr_Hours"},
    {"Operating Info", "Present System:", "Tot_Present_Kw"},
    {"Operating Info", "VFD System:", "Tot_Kw_System"},
    {"Operating Info", "Energy Saved:", "Tot_Kw_Saved"},
    {"Estimated Carbon Footprint", "Present System:", "Tot_Present_Co2"},
    {"Estimated Carbon Footprint", "VFD System:", "Tot_Co2_System"},
    {"Estimated Carbon Footprint", "CO2 Savings:", "Tot_Co2_Saved"},
    {"Estimated Savings", "Yearly Energy Savings:", "Tot_Multi"},
    {"Payback Estimation Selected VFD System", "Estimated Payback Time:", "PaybackLabel02"},
    {"Payback Estimation Selected VFD System", "", nullptr, "lblStp4_SystCalc_PaybNote"},
    {"Payback Analysis, Year 1", "Equipment Cost:", "Tot_Equipment_Cost"},
    {"Payback Analysis, Year 1", "Installation Cost:", "Tot_Install_Cost"},
    {"Payback Analysis, Year 1", "Utility Rebates:", "Tot_Util_Rebate"},
    {"Payback Analysis, Year 1", "Energy Saved:", "Tot_Energy_Saved_Year1"},
    {"Payback Analysis, Year 1", "Total:", "Net_Cash_Flow_Year1"},
    {"Payback Analysis, Year 2", "Utility Rebates:", "Tot_Util_Rebate_Year2"},
    {"Payback Analysis, Year 2", "Energy Saved:", "Tot_Energy_Saved_Year2"},
    {"Payback Analysis, Year 2", "Total:", "Net_Cash_Flow_Year2"},
    {"Payback Analysis, Year 3", "Utility Rebates:", "Tot_Util_Rebate_Year3"},
    {"Payback Analysis, Year 3", "Energy Saved:", "Tot_Energy_Saved_Year3"},
    {"Payback Analysis, Year 3", "Total:", "Net_Cash_Flow_Year3"},
    {"Payback Analysis, Year 4", "Utility Rebates:", "Tot_Util_Rebate_Year4"},
    {"Payback Analysis, Year 4", "Energy Saved:", "Tot_Energy_Saved_Year4"},
    {"Payback Analysis, Year 4", "Total:", "Net_Cash_Flow_Year4"},
    {"Payback Analysis, Year 5", "Utility Rebates:", "Tot_Util_Rebate_Year5"},
    {"Payback Analysis, Year 5", "Energy Saved:", "Tot_Energy_Saved_Year5"},
    {"Payback Analysis, Year 5", "Total:", "Net_Cash_Flow_Year5"},
    {"Payback Analysis, Total", "Equipment Cost:", "Tot_Equipment_Cost_5Years"},
    {"Payback Analysis, Total", "Installation Cost:", "Tot_Install_Cost_5Years"},
    {"Payback Analysis, Total", "Utility Rebates:", "Tot_Util_Rebate_5Years"},
    {"Payback Analysis, Total", "Energy Saved:", "Tot_Energy_Saved_After_5Years"},
    {"Payback Analysis, Total", "Total:", "Net_Cash_Flow_Total_5Year"},
});
// The two rows with a null caption print their label's text alone at the top level, before and
// after the sections.
constexpr auto OverviewRows = std::to_array<StepFourRow>({
    {"", nullptr, "WeightLabelMain"},
    {"Energy Usage", "Present System:", "Tot_Present_Kw3"},
    {"Energy Usage", "VFD System:", "Tot_Kw_System3"},
    {"Energy Usage", "Energy Saved:", "Tot_Kw_Saved3"},
    {"Estimated Carbon Footprint", "Present System:", "Tot_Present_Co23"},
    {"Estimated Carbon Footprint", "VFD System:", "Tot_Co2_System3"},
    {"Estimated Carbon Footprint", "CO2 Savings:", "Tot_Co2_Saved3"},
    {"Project Cost/Rebates", "Total Equipment Cost:", "Tot_Equipment_Cost3"},
    {"Project Cost/Rebates", "Total Installation Cost:", "Tot_Install_Cost3"},
    {"Project Cost/Rebates", "Total Utility Rebates:", "Tot_Util_Rebate3"},
    {"Estimated Savings", "Yearly Energy Savings (All Systems):", "Tot_Multi3"},
    {"Payback Estimation", "Estimated Payback Time:", "PaybackLabel023"},
    {"", nullptr, "Co2LabelMain"},
});

class StepFourTextTest : public ProjectWindowTest {
protected:
    // Reads a label's text by object name; control fails the test if the name is not found.
    QString labelText(const char* name) const { return control<QLabel>(name)->text(); }

    // The visible rows of a layout, written as the results text writes them.
    QString rowsText(std::span<const StepFourRow> rows) const {
        // A row whose shown widget is hidden is skipped entirely and cannot open a heading. A
        // heading is printed each time a visible row's section differs from the last printed one.
        // For example, {"Operating Info", "Operating Hours:", "Tot_Opr_Hours"} gives "  Operating
        // Info\n    Operating Hours: " plus the label's text. A row whose caption is a label (""
        // with a captionLabel) prints that label's text before its value.
        QString out;
        QString section;
        for (const StepFourRow& row : rows) {
            const char* shownName = row.label != nullptr ? row.label : row.captionLabel;
            if (!control(shownName)->isVisibleTo(window.get())) {
                continue;
            }
            QString caption = row.caption != nullptr ? QString::fromLatin1(row.caption) : QString();
            if (row.captionLabel != nullptr) {
                caption = labelText(row.captionLabel);
            }
            const QString rowSection = QString::fromLatin1(row.section);
            if (rowSection != section) {
                section = rowSection;
                if (!section.isEmpty()) {
                    out += QStringLiteral("  ") + section + QLatin1Char('\n');
                }
            }
            QString line = section.isEmpty() ? QStringLiteral("  ") : QStringLiteral("    ");
            // A null label makes the caption a note; an empty caption prints the value alone;
            // otherwise caption, one space, value.
            if (row.label == nullptr) {
                line += caption;
            } else if (caption.isEmpty()) {
                line += labelText(row.label);
            } else {
                line += caption + QLatin1Char(' ') + labelText(row.label);
            }
            out += line + QLatin1Char('\n');
        }
        return out;
    }

    // Step 4 of every system (its system calculation, chosen as a user chooses it) and
    // the project overview, as text.
    QString stepFourText() {
        // Systems are visited 1 to systemCount. Each one's System Calculation panel is turned into
        // text, followed by a blank line, and Go Back returns to the overview. The project
        // overview comes last.
        QString out;
        window->pages()->setCurrentIndex(Step4);
        const int count = core->State().systemCount;
        for (int i = 1; i <= count; ++i) {
            // In mode 1 the system is chosen in cboDefinedSystems by its code. activated is
            // emitted by hand because setCurrentIndex alone does not emit it, and the window
            // reacts to activated as it does to a user's choice.
            if (core->State().mode == 1) {
                auto* list = control<QComboBox>("cboDefinedSystems");
                const int row = IndexOfCode(list, i);
                EXPECT_GE(row, 0) << i;
                list->setCurrentIndex(row);
                emit list->activated(row);
            }
            click("btnStp4_Over_SystCalc");
            EXPECT_TRUE(shown("pnlStp4_SystCalc")) << i;
            out += QStringLiteral("System %1: ").arg(i) + labelText("SystemIdLabel") +
                   QLatin1Char('\n') + rowsText(SystemRows) + QLatin1Char('\n');
            click("btnGoBack");
            EXPECT_TRUE(shown("pnlStp4_Over")) << i;
        }
        out += QStringLiteral("Project Overview\n  Project Identification: ") +
               labelText("ProjectNameLabel") + QLatin1Char('\n') + rowsText(OverviewRows);
        return out;
    }
};

// The sample file follows the variant's mode: the multi-system file for mode 1, the single-system
// file otherwise. The text read off Step 4 must equal resultsText for the same project, display
// context and project name character for character. No system may show N/A.
TEST_P(StepFourTextTest, TheResultsOfAnOpenedFileReadAsTheCommandLineWritesThem) {
    const QString file = variant.mode == 1 ? QStringLiteral("valid_current_multi_utf8.DovrelEProj")
                                           : QStringLiteral("valid_current_single.DovrelEProj");
    ASSERT_TRUE(openProject(ProjectFiles + file));
    ASSERT_EQ(core->State().mode, variant.mode);
    ASSERT_GE(core->State().systemCount, 1);
    const QString shown = stepFourText();
    const QString expected =
        resultsText(core->Project(), displayContext(core->Preferences(), core->Switches()),
                    window->ProjectName());
    EXPECT_EQ(shown.toStdString(), expected.toStdString());
    EXPECT_FALSE(shown.contains(QStringLiteral("N/A"))) << "every system has its results";
    // The graph screens read the same refresh: the note under each payback chart.
    for (const char* note : {"CmLabel", "CmLabel2"}) {
        const auto* label = window->findChild<QLabel*>(QString::fromLatin1(note));
        ASSERT_NE(label, nullptr) << note;
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("indicates breakeven point)"))) << note;
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, StepFourTextTest,
                         ::testing::Values(&standardVariant, &fullVariant),
                         [](const auto& p) { return std::string(p.param().name); });

// --- open, change, save, open again ---

Variant fullWithoutDriveMotorEfficiency() {
    // The drive motor efficiency's parameter row allows at most 1 %, so a file that took
    // the motor efficiency into it could not be opened again.
    static constexpr int Off[] = {FeatureSwitch::DriveMotorEfficiency};
    // The variant is named "full", with DriveMotorEfficiency off and mode 1.
    return {"full", testsupport::quietSwitches(Off), 1};
}

class ReopenTest : public ::testing::Test, public ProjectWindowHarness {
protected:
    ReopenTest() : ProjectWindowHarness(fullWithoutDriveMotorEfficiency()) {}

    // Collects the tree's system node texts in the order the tree shows them.
    QStringList treeTexts() const {
        QStringList texts;
        for (const TQfnTreeNode& node : window->overview()->tree().view().SystemNodes()) {
            texts << node.text;
        }
        return texts;
    }
};

// A three-system file shown in tree order 1, 3, 2 is changed: " Ltd" is appended to the company,
// and system 3 is renamed "Pump B" through the tree and the editor. It is then saved and reopened.
// Each reopened system k must equal the k-th system in saved order, so the systems come back
// numbered 1, 2, 3. The tree texts stay the same, and the opened project is not modified.
TEST_F(ReopenTest, SavingAndReopeningKeepsEveryValueAndTheTreeOrder) {
    ASSERT_TRUE(openProject(ProjectFiles + "valid_current_multi_utf8.DovrelEProj"));
    ASSERT_EQ(core->State().systemCount, 3);
    // Fans, pumps, cooling towers: systems 1 (fan), 3 (pump), 2 (cooling tower).
    ASSERT_EQ(window->overview()->tree().orderList(), (std::vector<int>{1, 3, 2}));

    // Step 1 and the pump's name change.
    auto* company = control<QLineEdit>("CompanyFor");
    company->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed text is appended to
    // the company name.
    company->end(false);
    QTest::keyClicks(company, " Ltd");
    const QString companyText = company->text();
    window->pages()->setCurrentIndex(Step3);
    // The tree selection plus handleSelection make Edit System act on system 3.
    ASSERT_TRUE(window->overview()->tree().selectNodeOfSystem(3));
    window->overview()->handleSelection();
    click("btnStp3_ProjMgmt_EditSyst");
    ASSERT_TRUE(shown("pnlStp3_EditSyst"));
    auto* name = control<QLineEdit>("SystemIndentification");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Pump B");
    click("btnUpdateSystem");
    ASSERT_TRUE(messages.shown.empty());
    ASSERT_EQ(core->Project().System(3)->SystemName(), "Pump B");
    const QStringList texts = treeTexts();

    // What the project holds, in the order it is saved.
    std::array<TQfnEnergySystem, 3> expected;
    const std::vector<int> order = core->SystemOrder();
    ASSERT_EQ(order, (std::vector<int>{1, 3, 2}));
    // expected[k] holds a copy of the system at saved position k, not system k.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        expected[k].Create();
        expected[k].CopyFrom(*core->Project().System(order[k]));
    }

    savePath = dir.filePath("saved.DovrelEProj");
    window->pages()->setCurrentIndex(Step5);
    click("btnStp5_Save");
    ASSERT_TRUE(window->close());
    // Clearing Step 1 makes the company text after reopening come from the file, not from the
    // field's leftover text.
    window->ClearStep1();

    ASSERT_TRUE(openProject(savePath));
    ASSERT_EQ(core->State().systemCount, 3);
    for (int k = 1; k <= 3; ++k) {
        bool ok = false;
        // SameInputs also reports through ok, and both must be true for the system to count as
        // unchanged.
        EXPECT_TRUE(core->Project().System(k)->SameInputs(expected[k - 1], &ok) && ok)
            << "system " << k;
    }
    EXPECT_EQ(control<QLineEdit>("CompanyFor")->text(), companyText);
    EXPECT_EQ(treeTexts(), texts) << "the tree shows the systems in the saved order";
    // The saved order becomes the numbering: pump 3 is saved second and returns as 2.
    EXPECT_EQ(window->overview()->tree().orderList(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(core->State().modified);
}

} // namespace
