// The project window as the lifecycle shows it, under the switch set of the standard
// variant (single-system fan project, Step 3 is the editor) and with every switch on
// (multi-system project with the tree).

#include "ProjectWindowFixture.h"
#include "ScopedSeparators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QRadioButton>

namespace {

using namespace projectwindow;

// A new project opens on the introduction panel, and Start Project leads to the main page with the
// focus on the project name. Unchecking IntroScreen and closing stores "0" under PROGRAM/L2, so
// the next new project skips the panel. After L2 is set back to true, an opened project
// (opened=true) still skips it, so the panel needs both the setting and a new project.
TEST_P(ProjectWindowTest, IntroductionOnlyForNewProjectsWhileTheSettingAsksForIt) {
    showProject();
    EXPECT_TRUE(shown("ProjectPanel"));
    EXPECT_FALSE(shown("MainPage"));
    click("btnIntr_StrtProj");
    EXPECT_TRUE(shown("MainPage"));
    EXPECT_EQ(QApplication::focusWidget(), control("ProjectName"));
    // The user turns it off; closing keeps that for the next project.
    control<QCheckBox>("IntroScreen")->setChecked(false);
    // close must succeed before L2 is read back, because the check is of what closing stored.
    ASSERT_TRUE(window->close());
    EXPECT_EQ(settings().ReadString("PROGRAM", "L2", ""), "0");

    showProject();
    EXPECT_FALSE(shown("ProjectPanel"));
    ASSERT_TRUE(window->close());

    // Turning the setting back on isolates the second condition: only the project being opened can
    // now hide the panel.
    settings().WriteBool("PROGRAM", "L2", true);
    showProject(/*opened=*/true);
    EXPECT_FALSE(shown("ProjectPanel"));
    EXPECT_TRUE(shown("MainPage"));
}

// With the introduction off, showProject lands on Step 1. Each help click appends that step's
// topic to helpTopics. The last button reads &Continue on indexes 0 to 3 and &Close on index 4.
// Clicking it there hides the window without a message, and the next showing starts again on index
// 0.
TEST_P(ProjectWindowTest, ContinueWalksTheStepsAndTheLastButtonCloses) {
    settings().WriteBool("PROGRAM", "L2", false);
    showProject();
    const QStringList topics{"Step_1", "Step_2", "Step_3", "Step_4", "Step_5"};
    // step is the zero-based page index, so step 4 is Step 5, where no further Continue is clicked
    // inside the loop.
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(page(), step);
        click("btnHelp");
        EXPECT_EQ(lastButton(), step == 4 ? "&Close" : "&Continue") << step;
        if (step < 4) {
            click("btnContinue");
        }
    }
    // One help click per step must give exactly five topics in step order; a doubled or skipped
    // topic fails here.
    EXPECT_EQ(helpTopics, topics);
    click("btnContinue");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown.empty());
    // The next showing starts on Step 1 again.
    showProject();
    EXPECT_EQ(page(), 0);
}

// From index 2, two Go Back clicks reach index 0 with the window still visible. A third Go Back on
// Step 1 hides the window instead of staying or wrapping around.
TEST_P(ProjectWindowTest, GoBackOnStep1ClosesAndOtherwiseStepsBack) {
    settings().WriteBool("PROGRAM", "L2", false);
    showProject();
    click("btnContinue");
    click("btnContinue");
    click("btnGoBack");
    EXPECT_EQ(page(), 1);
    click("btnGoBack");
    EXPECT_EQ(page(), 0);
    EXPECT_TRUE(window->isVisible());
    click("btnGoBack");
    EXPECT_FALSE(window->isVisible());
}

// Typing 1 over row 8's time of 11 takes 10 from the cycle, so the times sum to 90 instead of 100.
// The tab change to index 3 is refused and the page stays at 2, with one message ending in the
// sum. Closing is refused the same way. Typing 11 again restores the sum of 100, and then close
// succeeds without a message.
TEST_P(ProjectWindowTest, AFailingDutyCycleRefusesTabChangesAndClosingUntilCorrected) {
    // A single-system project, whose Step 3 is the editor, under either switch set.
    settings().WriteBool("PROGRAM", "L2", false);
    showProject(false, 0);
    window->pages()->setCurrentIndex(2);
    ASSERT_TRUE(shown("pnlStp3_EditSyst"));
    typeRow8Time("1"); // 11 % of the default cycle: the times add up to 90
    // Clearing first means the single expected message is the one caused by the refused tab change
    // alone.
    messages.clear();
    window->pages()->setCurrentIndex(3);
    EXPECT_EQ(page(), 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith("equal: 90%"))
        << messages.shown[0].text.toStdString();

    messages.clear();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(messages.shown.size(), 1u);

    // 90 - 1 + 11 = 100, so the duty cycle passes again.
    typeRow8Time("11");
    messages.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(messages.shown.empty());
}

// Only G3 and PR2C are written false before showing. The boxes follow them, while unwritten G4
// shows checked and the Page_R2 radio starts selected. After G1 is cleared, G3 is set and Page_R1
// is chosen, closing must write all ten keys. PR1/PR2 mirror the radio pair, and the untouched
// PR2C stays "0".
TEST_P(ProjectWindowTest, ReportChoicesAreReadAtShowAndWrittenAtClose) {
    TReg store = settings();
    store.WriteBool("PRG", "G3", false);
    store.WriteBool("PRG", "PR2C", false);
    showProject();
    EXPECT_FALSE(control<QCheckBox>("G3")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("G4")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Page_R2c")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Page_R2")->isChecked());

    control<QCheckBox>("G1")->setChecked(false);
    control<QCheckBox>("G3")->setChecked(true);
    control<QRadioButton>("Page_R1")->setChecked(true);
    ASSERT_TRUE(window->close());
    const struct {
        const char* name;
        const char* value;
    } expected[] = {{"G1", "0"}, {"G2", "1"},  {"G3", "1"},  {"G4", "1"},   {"G5", "1"},
                    {"G6", "1"}, {"PR1", "1"}, {"PR2", "0"}, {"PR2B", "1"}, {"PR2C", "0"}};
    // The default "missing" makes a key that closing never wrote fail with a distinct value
    // instead of matching by chance.
    for (const auto& e : expected) {
        EXPECT_EQ(store.ReadString("PRG", e.name, "missing"), e.value) << e.name;
    }
}

// detailsEnabled counts which of the eight detail controls are enabled. Page_R1 disables all eight
// and Page_R2 enables them again. The first click turns Page_R2b off silently. Turning Page_R2c
// off as well would leave no section, so the window checks Page_R2b again, keeps Page_R2c off and
// shows one message.
TEST_P(ProjectWindowTest, ChartAndSectionBoxesOnlyForTheFullReportAndNeverBothSectionsOff) {
    showProject();
    const auto detailsEnabled = [this] {
        QStringList enabled;
        for (const char* name : {"Page_R2b", "Page_R2c", "G1", "G2", "G3", "G4", "G5", "G6"}) {
            if (control(name)->isEnabled()) {
                enabled << name;
            }
        }
        return enabled.size();
    };
    EXPECT_EQ(detailsEnabled(), 8);
    // Clicking a radio button is enough to change the enabled state; no close or save is involved.
    click("Page_R1");
    EXPECT_EQ(detailsEnabled(), 0);
    click("Page_R2");
    EXPECT_EQ(detailsEnabled(), 8);

    click("Page_R2b");
    EXPECT_TRUE(messages.shown.empty());
    click("Page_R2c");
    EXPECT_TRUE(control<QCheckBox>("Page_R2b")->isChecked()) << "the other box comes back";
    EXPECT_FALSE(control<QCheckBox>("Page_R2c")->isChecked());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "At least one report section has to be selected.");
}

// The report fake records each call by name, with the export carrying the chosen ExportSelection
// index, so the expected list is [view, print, export 1, email]. Page_R2c is unchecked just before
// emailing, and the email's choices show chartPages false. The choices are therefore taken from
// the screen at each click. Save then passes on the typed project name.
TEST_P(ProjectWindowTest, ReportLinksGoToTheReportPortWithTheWindowsValues) {
    settings().WriteBool("PROGRAM", "L2", false);
    showProject();
    QTest::keyClicks(control("ProjectName"), "Mill retrofit");
    click("btnStp5_ViewRepo");
    click("btnStp5_PrntRepo");
    control<QComboBox>("ExportSelection")->setCurrentIndex(1);
    click("btnStp5_ExptRepo");
    click("Page_R2c");
    click("btnStp5_MailRepo");
    EXPECT_EQ(reports.calls, (QStringList{"view", "print", "export 1", "email"}));
    EXPECT_TRUE(reports.lastChoices.systemData);
    EXPECT_FALSE(reports.lastChoices.chartPages) << "the port gets the choices on screen";
    click("btnStp5_Save");
    EXPECT_EQ(savedProjectName, "Mill retrofit");
    EXPECT_EQ(window->ProjectName(), "Mill retrofit");
}

// Every Step 1 and Step 2 field must be the buddy of a label whose text is the field's accessible
// name plus a colon. A field with no such label fails through hasBuddy.
TEST_P(ProjectWindowTest, Step1AndStep2InputsAreNamedByTheirCaptionsAndFilterTheirKeys) {
    settings().WriteBool("PROGRAM", "L2", false);
    showProject();
    for (const char* name :
         {"ProjectName", "ContactFor", "TitleFor", "CompanyFor", "AddressFor", "CountryFor",
          "AreaCodeFor", "TelFor", "FaxFor", "EmailFor", "UtilityName", "A104"}) {
        const QWidget* field = control(name);
        bool hasBuddy = false;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->buddy() == field) {
                hasBuddy = true;
                EXPECT_EQ(field->accessibleName() + ":", label->text()) << name;
            }
        }
        EXPECT_TRUE(hasBuddy) << name;
    }
    // The area code keeps only digits: "5a1=2" becomes "512". The company name drops [, ] and =:
    // "A[c]me=" becomes "Acme". Either edit marks the project modified.
    QTest::keyClicks(control("AreaCodeFor"), "5a1=2");
    EXPECT_EQ(control<QLineEdit>("AreaCodeFor")->text(), "512");
    QTest::keyClicks(control("CompanyFor"), "A[c]me=");
    EXPECT_EQ(control<QLineEdit>("CompanyFor")->text(), "Acme");
    EXPECT_TRUE(core->State().modified);

    // Step 2: letters never reach a number, and a number out of range is brought into it.
    window->pages()->setCurrentIndex(1);
    auto* rate = control<QLineEdit>("A104");
    rate->setFocus();
    rate->clear();
    // The letter x is refused at the key, so only "25" reaches the field and no beep is counted
    // yet.
    QTest::keyClicks(rate, "x25");
    EXPECT_EQ(rate->text(), "25");
    // Moving the focus away runs the range check: 25 is brought down to 10, shown with three
    // decimals, with exactly one beep.
    control("UtilityName")->setFocus();
    EXPECT_EQ(rate->text(), "10.000");
    EXPECT_EQ(messages.beeps, 1);
}

// clashes maps the lowercased character after the first '&' of each visible button to the buttons'
// object names. It returns the names joined by '+' for any key that two or more buttons share. The
// check runs on the introduction panel and then on each of the five steps, since different buttons
// are visible on each.
TEST_P(ProjectWindowTest, NoTwoVisibleButtonsShareAMnemonic) {
    // Two buttons on one key only take turns with the focus: Alt+C would never continue.
    const auto clashes = [this] {
        QMap<QChar, QStringList> byKey;
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            const qsizetype amp = b->text().indexOf(QLatin1Char('&'));
            // A '&' with nothing after it is skipped, and hidden buttons are ignored because only
            // visible ones compete for the key.
            if (b->isVisibleTo(window.get()) && amp >= 0 && amp + 1 < b->text().size()) {
                byKey[b->text().at(amp + 1).toLower()] << b->objectName();
            }
        }
        QStringList out;
        for (const QStringList& names : byKey) {
            if (names.size() > 1) {
                out << names.join(QLatin1Char('+'));
            }
        }
        return out;
    };
    showProject();
    EXPECT_EQ(clashes(), QStringList{});
    EXPECT_EQ(control<QPushButton>("btnIntr_StrtProj")->text(), "&Start Project");
    click("btnIntr_StrtProj");
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(clashes(), QStringList{}) << step;
        if (step < 4) {
            click("btnContinue");
        }
    }
}

// English separators fix the expected text to comma grouping and a dot decimal. Typing stops at
// six characters, but the formatted 99999 is "99,999.0", eight characters. It must appear whole
// after leaving the field and after a page change. Parameter 7 must hold the full 99999.0, not a
// cut value.
TEST_P(ProjectWindowTest, FormattedStep2AmountsLongerThanTheTypingLimitAreShownWhole) {
    const ScopedSeparators english;
    settings().WriteBool("PROGRAM", "L2", false);
    showProject();
    window->pages()->setCurrentIndex(1);
    auto* rebate = control<QLineEdit>("A107");
    // Without the incentive switch the rebate field is hidden, and only that is checked.
    if (variant.switches.IsSwitchOff(FeatureSwitch::ProjectIncentive)) {
        EXPECT_FALSE(rebate->isVisibleTo(window.get()));
        return;
    }
    rebate->setFocus();
    rebate->selectAll();
    QTest::keyClicks(rebate, "1234567");
    EXPECT_EQ(rebate->text(), "123456") << "typing stops at six characters";
    rebate->selectAll();
    QTest::keyClicks(rebate, "99999");
    // Moving the focus to A104 is what stores and formats the rebate.
    control("A104")->setFocus();
    EXPECT_EQ(rebate->text(), "99,999.0");
    // Shown again after a page change, the value stays whole and is stored whole.
    window->pages()->setCurrentIndex(0);
    window->pages()->setCurrentIndex(1);
    EXPECT_EQ(rebate->text(), "99,999.0");
    EXPECT_EQ(core->Parameters().Value(7), 99999.0);
}

TEST_P(ProjectWindowTest, EveryListStartsOnItsFirstItem) {
    settings().WriteBool("PROGRAM", "L2", false);
    showProject();
    for (const char* name : {"FanFlowControl", "PumpFlowControl", "AppType"}) {
        EXPECT_EQ(control<QComboBox>(name)->currentIndex(), 0) << name;
    }
}

// Each test runs once under each switch set. The name lambda uses the variant's own name as the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(BothVariants, ProjectWindowTest,
                         ::testing::Values(&standardVariant, &fullVariant),
                         [](const auto& p) { return std::string(p.param().name); });

} // namespace
