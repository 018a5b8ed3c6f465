// The project window at its edges, under both switch sets: whatever way the user leaves a
// field, the number is checked before it is stored, and the saved file opens again; an
// untouched project is not modified; typed labels cannot break the file; the Step 2
// "Restore", the editor's "Graph" button and the help row.

#include "ProjectWindowFixture.h"

#include "DefaultCurves.h"
#include "ParameterTable.h"
#include "ScopedSeparators.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QComboBox>
#include <QTabBar>

namespace {

using namespace projectwindow;

// Every way the focus can leave a field of the editor, or the editor be left with it.
enum class Way { Tab, ClickElsewhere, PageTab, Continue, GoBack, Escape, CloseBox };

// Gives each way a readable name for SCOPED_TRACE; the final return only serves values outside the
// enumeration.
const char* wayName(Way way) {
    switch (way) {
    case Way::Tab:
        return "Tab";
    case Way::ClickElsewhere:
        return "click elsewhere";
    case Way::PageTab:
        return "page tab";
    case Way::Continue:
        return "Continue";
    case Way::GoBack:
        return "Go Back";
    case Way::Escape:
        return "Escape";
    case Way::CloseBox:
        return "close box";
    }
    return "";
}

// One typed value: the editor field's object name, its index among core's parameters, the text
// typed, and the text expected once the range check has run.
struct TypedValue {
    const char* field;
    int parameter;
    const char* typed;
    const char* shown; // after the range check
};

// A single-system project (Step 3 is the editor) under either switch set.
class ProjectWindowEdgeTest : public ProjectWindowTest {
protected:
    // Turns the introduction off and shows the single-system project, whose Step 3 is the editor.
    void showSingleSystemProject() {
        settings().WriteBool("PROGRAM", "L2", false);
        showProject(false, 0);
    }
};

// Typed key by key, letters beyond ASCII included.
void typeText(QWidget* target, const QString& text) {
    // ASCII characters go through keyClick as plain keys. Any other character is sent as a key
    // event carrying its text under Key_unknown, because keyClick's char form cannot express it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Each way drives the focus out of field as a user would, so the range check must run on every
// path. The mnemonic cases wait for the page to change because the button clicks itself only after
// its press animation. CloseBox closes the window directly, leaving no page behind.
void leaveBy(ProjectWindowHarness& h, Way way, QLineEdit* field) {
    switch (way) {
    case Way::Tab:
        QTest::keyClick(field, Qt::Key_Tab);
        break;
    case Way::ClickElsewhere:
        QTest::mouseClick(h.control("SystemIndentification"), Qt::LeftButton);
        break;
    case Way::PageTab: {
        QTabBar* bar = h.window->pages()->tabBar();
        // The click lands on the centre of the Step 4 tab, so the bar itself changes the page
        // rather than setCurrentIndex.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Step4).center());
        break;
    }
    case Way::Continue:
        // The mnemonic leaves the focus where it is.
        QTest::keyClick(field, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&h] { return h.page() == Step4; }));
        break;
    case Way::GoBack:
        QTest::keyClick(field, Qt::Key_G, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&h] { return h.page() == Step2; }));
        break;
    case Way::Escape:
        QTest::keyClick(field, Qt::Key_Escape);
        break;
    case Way::CloseBox:
        h.window->close();
        break;
    }
}

// Each of the two fields is left by each of the seven ways, fourteen runs in all. An out-of-range
// value typed over the field must be shown in range after leaving, with exactly one beep and no
// message: for example, 99 hours per day becomes 24. The value must then be stored as shown,
// saved, and read back the same from a reopened file.
TEST_P(ProjectWindowEdgeTest, EveryWayOutOfAFieldChecksItsNumberAndTheSavedFileOpensAgain) {
    const ScopedSeparators english;
    const TypedValue values[] = {
        {"A101", ParameterNumber::HoursPerDay, "99", "24"},
        {"A126", 26, "150", "100"}, // the flow of row 1, 100 % before
    };
    for (const TypedValue& value : values) {
        for (const Way way : {Way::Tab, Way::ClickElsewhere, Way::PageTab, Way::Continue,
                              Way::GoBack, Way::Escape, Way::CloseBox}) {
            SCOPED_TRACE(std::string(value.field) + " left by " + wayName(way));
            // A fresh harness per run keeps the beep count, messages and project state from
            // leaking between ways.
            ProjectWindowHarness h(variant);
            h.settings().WriteBool("PROGRAM", "L2", false);
            h.showProject(false, 0);
            h.window->pages()->setCurrentIndex(Step3);
            auto* field = h.control<QLineEdit>(value.field);
            field->setFocus();
            ASSERT_TRUE(field->hasFocus());
            field->selectAll();
            QTest::keyClicks(field, value.typed);

            leaveBy(h, way, field);
            EXPECT_EQ(field->text(), value.shown);
            EXPECT_EQ(h.messages.beeps, 1);
            EXPECT_TRUE(h.messages.shown.empty());

            // The save below writes to this path, and the reopened harness reads from it.
            h.savePath = h.dir.filePath("edge.DovrelEProj");
            // Close box leaves no window to save from, so the file is written from core directly.
            if (h.window->isVisible()) {
                h.window->pages()->setCurrentIndex(Step5);
                h.click("btnStp5_Save");
            } else {
                // Closed: what the lifecycle saves when its question is answered Yes.
                ASSERT_TRUE(h.core->WriteFile(h.savePath));
            }
            // A count of 1 shows that every way out, closing included, stored the editor's system
            // before the file was written.
            ASSERT_EQ(h.core->State().systemCount, 1);
            EXPECT_DOUBLE_EQ(h.core->Parameters().Value(value.parameter),
                             QString::fromLatin1(value.shown).toDouble());

            ProjectWindowHarness reopened(variant);
            ASSERT_TRUE(reopened.openProject(h.savePath));
            reopened.window->pages()->setCurrentIndex(Step3);
            EXPECT_EQ(reopened.control<QLineEdit>(value.field)->text(), value.shown);
        }
    }
}

// The system count and modified flag are forced to 0 and false first, so each outcome comes from
// the window alone. Closing at once stores no system. Walking to Step 5 stores system 1 but leaves
// the project unmodified. Typing a name containing <, > and & marks it modified.
TEST_P(ProjectWindowEdgeTest, AProjectNobodyChangedIsNotModified) {
    struct Case {
        const char* walk;
        int continues;    // Continue clicked this often before closing
        const char* name; // typed as the system name first, when given
        int systemCount;  // after closing
        bool modified;
    };
    const Case cases[] = {
        {"closed at once", 0, nullptr, 0, false},
        {"walked to Step 5", 4, nullptr, 1, false},
        {"a system name typed", 0, "Fan <1> & Sons", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walk);
        ProjectWindowHarness h(variant);
        h.settings().WriteBool("PROGRAM", "L2", false);
        h.core->State().systemCount = 0;
        h.core->State().modified = false;
        h.showProject(false, 0);
        if (c.name != nullptr) {
            h.window->pages()->setCurrentIndex(Step3);
            QTest::keyClicks(h.control("SystemIndentification"), c.name);
        }
        for (int i = 0; i < c.continues; ++i) {
            h.click("btnContinue");
        }
        ASSERT_TRUE(h.window->close());
        EXPECT_EQ(h.core->State().systemCount, c.systemCount);
        EXPECT_EQ(h.core->State().modified, c.modified);
    }
}

// The demand charge rebate A113 gets 12.5 either by typing it or, when the switch hides the field,
// through system 1 and LoadSystem1, shown as "12.50". Restore on Step 2 must clear it to "0.00" on
// the field and in system 1. The field must still read "0.00" when shown again on Step 3.
TEST_P(ProjectWindowEdgeTest, StepTwoRestoreAlsoRestoresTheEditorsDemandChargeRebate) {
    const ScopedSeparators english;
    showSingleSystemProject();
    window->pages()->setCurrentIndex(Step3);
    auto* rebate = control<QLineEdit>("A113");
    if (variant.switches.IsSwitchOff(FeatureSwitch::DemandChargeRebate)) {
        EXPECT_FALSE(rebate->isVisibleTo(window.get()));
        // Hidden, it still holds what system 1 holds: an opened file may carry a rebate.
        core->State().systemCount = 1;
        core->Project().System(1)->SetDemandChargeRebate(12.5f);
        window->LoadSystem1();
        ASSERT_EQ(rebate->text(), "12.50");
    } else {
        rebate->setFocus();
        rebate->selectAll();
        QTest::keyClicks(rebate, "12.5");
        QTest::keyClick(rebate, Qt::Key_Tab);
    }
    window->pages()->setCurrentIndex(Step2);
    click("btnStp2_Rest");
    EXPECT_EQ(rebate->text(), "0.00");
    window->pages()->setCurrentIndex(Step3);
    EXPECT_EQ(rebate->text(), "0.00");
    EXPECT_FLOAT_EQ(core->Project().System(1)->DemandChargeRebate(), 0.0f);
}

// A flow point label is typed with a comma and a semicolon among other characters. Both are
// dropped, leaving "Fan <1> 50% \"max\" Größe". Angle brackets, quotes and non-ASCII letters are
// kept, and the label must survive saving and reopening unchanged.
TEST_P(ProjectWindowEdgeTest, FlowPointLabelsDropTheFilesListSeparators) {
    showSingleSystemProject();
    window->pages()->setCurrentIndex(Step3);
    auto* label = control<QComboBox>("ccbStp3_EditSyst_FlowPercLabl1");
    if (variant.switches.IsSwitchOff(FeatureSwitch::FlowPercentLabel)) {
        EXPECT_FALSE(label->isVisibleTo(window.get()));
        return;
    }
    label->setFocus();
    typeText(label->lineEdit(), QStringLiteral("Fan <1>, 50%; \"max\" Größe"));
    EXPECT_EQ(label->currentText(), "Fan <1> 50% \"max\" Größe");
    savePath = dir.filePath("labels.DovrelEProj");
    window->pages()->setCurrentIndex(Step5);
    click("btnStp5_Save");
    ProjectWindowHarness reopened(variant);
    ASSERT_TRUE(reopened.openProject(savePath));
    EXPECT_EQ(reopened.core->Project().System(1)->FlowPercentLabel(1), "Fan <1> 50% \"max\" Größe");
}

// 100 is typed into A108 without leaving it. Another window is activated and this window is
// activated again, so the focus returns to A108. When Tab finally leaves the field, the value held
// on entry must still be the one before 100 was typed, so the change is seen and the motor data is
// derived. Without DefaultMotorData the efficiency must stay as it was.
TEST_P(ProjectWindowEdgeTest, ComingBackToTheWindowDoesNotForgetWhatAFieldHeldOnEntry) {
    const ScopedSeparators english;
    showSingleSystemProject();
    window->pages()->setCurrentIndex(Step3);
    auto* power = control<QLineEdit>("A108");
    auto* efficiency = control<QLineEdit>("A110");
    const QString efficiencyBefore = efficiency->text();
    power->setFocus();
    power->selectAll();
    QTest::keyClicks(power, "100");

    // Another window in front and back again: the field has the focus again, not newly.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([power] { return power->hasFocus(); }));
    QTest::keyClick(power, Qt::Key_Tab);

    if (variant.switches.IsSwitchOff(FeatureSwitch::DefaultMotorData)) {
        EXPECT_EQ(efficiency->text(), efficiencyBefore) << "nothing is derived in this variant";
        return;
    }
    // The expected efficiency is computed with the same function and switch set, formatted with
    // one decimal.
    EXPECT_EQ(efficiency->text(),
              QString::number(DefaultMotorEfficiency(100, variant.switches), 'f', 1));
    EXPECT_EQ(control<QLineEdit>("A109")->text(), "272.8") << "124 A at 460 V, at 208 V";
}

// The Graph button first stores system 1, making the count 1, then shows GraphPanel in place of
// PageControl1; btnGrph_GoBack restores PageControl1. With row 8 at 1 the duty cycle fails, so the
// graph is refused with one message.
TEST_P(ProjectWindowEdgeTest, TheEditorsGraphButtonShowsTheDutyCycleOfASingleSystemProject) {
    showSingleSystemProject();
    window->pages()->setCurrentIndex(Step3);
    ASSERT_TRUE(shown("btnStp3_EditSyst_DutyCyclGrap"));
    click("btnStp3_EditSyst_DutyCyclGrap");
    EXPECT_TRUE(shown("GraphPanel"));
    EXPECT_FALSE(shown("PageControl1"));
    EXPECT_EQ(core->State().systemCount, 1) << "system 1 was stored first";
    click("btnGrph_GoBack");
    EXPECT_TRUE(shown("PageControl1"));

    // A failing duty cycle keeps the user in the editor.
    typeRow8Time("1");
    messages.clear();
    click("btnStp3_EditSyst_DutyCyclGrap");
    EXPECT_FALSE(shown("GraphPanel"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Help and Calculator must be visible on every step from Step 1 to Step 5, including a
// multi-system project that has no system yet. Walking the steps must raise no message.
TEST_P(ProjectWindowEdgeTest, HelpAndCalculatorAreThereFromTheStartOfEveryProject) {
    settings().WriteBool("PROGRAM", "L2", false);
    showProject(); // the switch set's own kind of project; a multi-system one has no system
    // Step1 to Step5 are page indexes, so they compare directly with page().
    for (int step = Step1; step <= Step5; ++step) {
        ASSERT_EQ(page(), step);
        for (const char* name : {"btnHelp", "btnCalculator"}) {
            EXPECT_TRUE(shown(name)) << name << " on step " << step + 1;
        }
        if (step < Step5) {
            click("btnContinue");
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(BothVariants, ProjectWindowEdgeTest,
                         ::testing::Values(&standardVariant, &fullVariant),
                         [](const auto& p) { return std::string(p.param().name); });

} // namespace
