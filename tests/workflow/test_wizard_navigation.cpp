// The five steps without a window: what showing the window sets up, Continue, Go Back and
// tab changes guarded by the duty-cycle check, closing, the editor's button rows, the
// "No systems yet" question and the help topics, in both variants.

#include "EditorTestSupport.h"
#include "WizardNavigation.h"

using namespace editortest;
using namespace ScreenState;

namespace {

using Button = MessageService::Button;

std::optional<int> stateOf(const WindowUpdate& u, ScreenGroup group) {
    for (const GroupChange& c : u.groups) {
        if (c.group == group) {
            return c.state;
        }
    }
    return std::nullopt;
}

const std::array<int, 10> kFlows{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
const std::array<int, 10> kTimes90{1, 2, 9, 17, 14, 17, 13, 11, 6, 0};
const QString kTotal90 = QStringLiteral("Total Duty Cycle Percentages should equal 100%\r"
                                        "Percentages entered currently equal: 90%");

class NavigationTest : public ::testing::TestWithParam<Variant> {
protected:
    WindowUpdate showNew(bool multi, bool introduction = false) {
        ShowRequest r;
        r.multiSystem = multi;
        r.newProject = true;
        r.application = ApplicationFan;
        r.showIntroduction = introduction;
        return nav.show(r);
    }
    EditorFixture f{GetParam().switches()};
    WizardNavigation nav{f.editor, f.messages};
};

TEST_P(NavigationTest, ShowingASingleSystemProject) {
    const WindowUpdate u = showNew(false, true);
    EXPECT_EQ(u.page, Step1);
    EXPECT_EQ(stateOf(u, ScreenGroup::WindowContent), Introduction);
    EXPECT_EQ(stateOf(u, ScreenGroup::Step3Content), Editor);
    EXPECT_EQ(stateOf(u, ScreenGroup::RightButtons), StandardBar);
    EXPECT_EQ(stateOf(u, ScreenGroup::HelpRow), HelpShown);
    EXPECT_EQ(stateOf(u, ScreenGroup::Step4Content), OverviewGraphButtons);
    EXPECT_EQ(stateOf(u, ScreenGroup::LastButton), ContinueButton);
    EXPECT_EQ(stateOf(u, ScreenGroup::PageArea), Pages);
    EXPECT_EQ(stateOf(u, ScreenGroup::HoursMode), HoursPerDay);
    EXPECT_TRUE(u.clearResults);
    EXPECT_TRUE(u.showAllFields);
    EXPECT_FALSE(u.rebuildTree);
    EXPECT_FALSE(u.focusProjectName);
    EXPECT_TRUE(nav.windowShown());
    EXPECT_TRUE(nav.editorGraphButtonVisible());
    EXPECT_EQ(f.editor.values().applicationType, ApplicationFan);
    EXPECT_TRUE(f.editor.dutyCycle().valid);
}

TEST_P(NavigationTest, ShowingAMultiSystemProject) {
    f.editor.values().hoursPerYear = true;
    const WindowUpdate u = showNew(true);
    EXPECT_EQ(stateOf(u, ScreenGroup::WindowContent), MainContent);
    EXPECT_TRUE(u.focusProjectName);
    EXPECT_EQ(stateOf(u, ScreenGroup::Step3Content), ProjectOverview);
    EXPECT_EQ(stateOf(u, ScreenGroup::RightButtons), StandardBar);
    EXPECT_EQ(stateOf(u, ScreenGroup::Step4Content), OverviewProjectGraph);
    EXPECT_EQ(stateOf(u, ScreenGroup::HoursMode), HoursPerYear);
    EXPECT_EQ(u.systemCounter, 0);
    EXPECT_TRUE(u.rebuildTree);
    EXPECT_FALSE(nav.editorGraphButtonVisible());
}

// The introduction is for new projects only, and only while the setting asks for it.
TEST_P(NavigationTest, TheIntroductionOnlyForNewProjects) {
    struct Case {
        bool opened;
        bool setting;
        int content;
    };
    const Case cases[] = {{false, true, Introduction},
                          {false, false, MainContent},
                          {true, true, MainContent},
                          {true, false, MainContent}};
    for (const Case& c : cases) {
        WizardNavigation fresh(f.editor, f.messages);
        ShowRequest r;
        r.openedProject = c.opened;
        r.newProject = !c.opened;
        r.showIntroduction = c.setting;
        const WindowUpdate u = fresh.show(r);
        EXPECT_EQ(stateOf(u, ScreenGroup::WindowContent), c.content)
            << c.opened << " " << c.setting;
        EXPECT_EQ(u.focusProjectName, c.content == MainContent);
    }
}

TEST_P(NavigationTest, AGroupIsSwitchedOnlyWhenItsStateChanges) {
    showNew(false, true);
    const WindowUpdate start = nav.startProject();
    EXPECT_EQ(start.groups, (std::vector<GroupChange>{{ScreenGroup::WindowContent, MainContent}}));
    EXPECT_TRUE(start.focusProjectName);
    EXPECT_TRUE(nav.startProject().groups.empty());

    // Showing again changes only what differs from the window as it is.
    const WindowUpdate again = showNew(false, false);
    EXPECT_TRUE(again.groups.empty());
}

TEST_P(NavigationTest, ContinueWalksTheStepsAndTheLastButtonCloses) {
    showNew(false);
    f.editor.values().customer.contact = "Ann Lee";
    for (int page = Step2; page <= Step5; ++page) {
        const WindowUpdate u = nav.continueClicked();
        EXPECT_FALSE(u.refused);
        EXPECT_EQ(u.page, page);
        EXPECT_TRUE(u.refreshResults);
        EXPECT_EQ(u.preparedFor, QStringList({"Ann Lee"}));
        EXPECT_EQ(f.systemCount, 1) << "the editor is stored into system 1";
        EXPECT_EQ(f.editor.currentSystem(), 1);
    }
    EXPECT_EQ(nav.page(), Step5);
    EXPECT_EQ(nav.groupState(ScreenGroup::LastButton), CloseButton);
    EXPECT_EQ(lastButtonText(nav.groupState(ScreenGroup::LastButton)), "&Close");
    EXPECT_TRUE(nav.lastButtonClicked().close);

    const WindowUpdate back = nav.goBackClicked();
    EXPECT_EQ(back.page, Step4);
    EXPECT_EQ(stateOf(back, ScreenGroup::LastButton), ContinueButton);
    EXPECT_EQ(lastButtonText(ContinueButton), "&Continue");
}

TEST_P(NavigationTest, GoBackOnStep1ClosesTheWindow) {
    showNew(false);
    const WindowUpdate u = nav.goBackClicked();
    EXPECT_TRUE(u.close);
    EXPECT_FALSE(u.page.has_value());
}

TEST_P(NavigationTest, AFailedDutyCycleKeepsTheUserOnStep3) {
    showNew(false);
    nav.continueClicked();
    nav.continueClicked();
    ASSERT_EQ(nav.page(), Step3);
    f.setDutyCycle(kFlows, kTimes90);

    const WindowUpdate cont = nav.continueClicked();
    EXPECT_TRUE(cont.refused);
    EXPECT_EQ(nav.page(), Step3);
    EXPECT_EQ(f.messages.texts(), QStringList({kTotal90}));
    EXPECT_FALSE(cont.refreshResults);
    EXPECT_TRUE(nav.goBackClicked().refused);

    // Clicking the Step 4 tab: the message, and Step 3 comes back.
    f.messages.clearShown();
    const WindowUpdate tab = nav.pageChanged(Step4);
    EXPECT_TRUE(tab.refused);
    EXPECT_EQ(tab.page, Step3);
    EXPECT_EQ(f.messages.texts(), QStringList({kTotal90}));
    EXPECT_EQ(f.system(1).FlowTime(5), 24) << "the invalid cycle is not stored";

    f.messages.clearShown();
    f.editor.restoreDutyCycle();
    EXPECT_EQ(nav.pageChanged(Step4).page, std::nullopt) << "the window is already there";
    EXPECT_EQ(nav.page(), Step4);
    EXPECT_TRUE(f.messages.shown.empty());
}

// An opened project can hold a cycle that does not pass; the user is led to it.
TEST_P(NavigationTest, AFailedCheckAwayFromStep3ShowsTheEditor) {
    showNew(true);
    f.setDutyCycle(kFlows, kTimes90);
    const WindowUpdate u = nav.continueClicked();
    EXPECT_TRUE(u.refused);
    EXPECT_EQ(u.page, Step3);
    EXPECT_EQ(stateOf(u, ScreenGroup::Step3Content), Editor);
    EXPECT_EQ(f.messages.texts(), QStringList({kTotal90}));
}

TEST_P(NavigationTest, DuplicateFlowsRefuseNavigationUnlessTheRatesDiffer) {
    showNew(false);
    nav.pageChanged(Step3);
    std::array<int, 10> flows = kFlows;
    flows[3] = 80;
    f.setDutyCycle(flows, {1, 2, 9, 17, 24, 17, 13, 11, 6, 0});
    EXPECT_TRUE(nav.continueClicked().refused);
    EXPECT_EQ(f.messages.texts(),
              QStringList({"Duplicate Flow Percentage entered!\r"
                           "Please re-enter Flow Percentages or click Restore button."}));
    EXPECT_EQ(f.editor.dutyCycle().duplicateLabel, "Duplicate");

    f.messages.clearShown();
    f.editor.values().alternateRate[3] = true;
    EXPECT_FALSE(nav.continueClicked().refused);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_TRUE(f.system(1).IsPeak(4));
}

TEST_P(NavigationTest, SeveralRowsWithoutFlowAreAllowed) {
    showNew(false);
    nav.pageChanged(Step3);
    f.setDutyCycle({100, 80, 0, 0, 60, 0, 40, 0, 0, 0}, {10, 20, 0, 0, 30, 0, 40, 0, 0, 0});
    EXPECT_FALSE(nav.continueClicked().refused);
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_EQ(nav.page(), Step4);
}

TEST_P(NavigationTest, ClosingWaitsForAValidDutyCycle) {
    showNew(false);
    nav.continueClicked();
    nav.continueClicked();
    f.setDutyCycle(kFlows, kTimes90);
    const WindowUpdate refused = nav.closeRequested();
    EXPECT_TRUE(refused.refused);
    EXPECT_FALSE(refused.close);
    EXPECT_EQ(f.messages.texts(), QStringList({kTotal90}));

    f.editor.restoreDutyCycle();
    f.editor.values().systemName = "Typed just before closing";
    const WindowUpdate closed = nav.closeRequested();
    EXPECT_TRUE(closed.close);
    EXPECT_EQ(closed.page, Step1);
    EXPECT_EQ(nav.page(), Step1);
    EXPECT_EQ(f.system(1).SystemName(), "Typed just before closing");
    EXPECT_TRUE(f.modified);
    EXPECT_FALSE(nav.windowShown());
    EXPECT_TRUE(nav.pageChanged(Step2).groups.empty()) << "a hidden window ignores tabs";
}

TEST_P(NavigationTest, TabChangesAreIgnoredWhileTheWindowIsBeingShown) {
    const WindowUpdate u = nav.pageChanged(Step4);
    EXPECT_FALSE(u.page.has_value());
    EXPECT_TRUE(u.groups.empty());
    EXPECT_EQ(nav.page(), Step1);
}

TEST_P(NavigationTest, ATabChangeStoresAndReturnsStep3ToItsDefault) {
    showNew(true);
    f.editor.setEditMode(false);
    nav.addSystemClicked();
    ASSERT_EQ(nav.groupState(ScreenGroup::Step3Content), Editor);
    const WindowUpdate u = nav.pageChanged(Step1);
    EXPECT_EQ(stateOf(u, ScreenGroup::Step3Content), ProjectOverview);
    EXPECT_EQ(stateOf(u, ScreenGroup::RightButtons), StandardBar);
    EXPECT_TRUE(u.refreshResults);
    EXPECT_EQ(f.systemCount, 0) << "a multi-system project stores only on Add or Update";
}

TEST_P(NavigationTest, PrintGoesToStep5LikeItsTab) {
    showNew(false);
    nav.pageChanged(Step3);
    f.setDutyCycle(kFlows, kTimes90);
    const WindowUpdate refused = nav.printClicked();
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.page, Step3);

    f.editor.restoreDutyCycle();
    const WindowUpdate print = nav.printClicked();
    EXPECT_FALSE(print.refused);
    EXPECT_EQ(print.page, Step5);
    EXPECT_TRUE(print.refreshResults);
    EXPECT_EQ(stateOf(print, ScreenGroup::LastButton), CloseButton);
}

TEST_P(NavigationTest, GoBackFromTheSystemCalculationStaysOnStep4) {
    showNew(false);
    for (int i = 0; i < 3; ++i) {
        nav.continueClicked();
    }
    const WindowUpdate calc = nav.resultsSystemCalculationClicked();
    EXPECT_EQ(stateOf(calc, ScreenGroup::Step4Content), SystemCalculation);
    EXPECT_TRUE(nav.returnToResults());

    const WindowUpdate back = nav.goBackClicked();
    EXPECT_FALSE(back.page.has_value());
    EXPECT_EQ(nav.page(), Step4);
    EXPECT_EQ(stateOf(back, ScreenGroup::Step4Content), OverviewGraphButtons);
    EXPECT_EQ(nav.goBackClicked().page, Step3);
}

TEST_P(NavigationTest, HelpTopicOfThePage) {
    showNew(false);
    EXPECT_EQ(nav.helpTopic(), "Step_1");
    for (const char* topic : {"Step_2", "Step_3", "Step_4", "Step_5"}) {
        nav.continueClicked();
        EXPECT_EQ(nav.helpTopic(), topic);
    }
    EXPECT_EQ(helpTopic(PageCount), "contents");
    EXPECT_EQ(helpTopic(-1), "contents");
}

TEST_P(NavigationTest, GraphScreensReplaceThePages) {
    showNew(false);
    const WindowUpdate graph = nav.graphClicked(GraphTab::Payback);
    EXPECT_EQ(stateOf(graph, ScreenGroup::PageArea), SystemGraph);
    EXPECT_EQ(graph.graphTab, GraphTab::Payback);
    EXPECT_EQ(stateOf(nav.graphGoBackClicked(), ScreenGroup::PageArea), Pages);

    // The editor's own graph stores the system first, so the chart shows what was typed.
    f.editor.values().systemName = "Exhaust";
    const WindowUpdate duty = nav.editorGraphClicked();
    EXPECT_EQ(duty.graphTab, GraphTab::DutyCycle);
    EXPECT_EQ(stateOf(duty, ScreenGroup::PageArea), SystemGraph);
    EXPECT_EQ(f.system(1).SystemName(), "Exhaust");
    nav.graphGoBackClicked();

    f.setDutyCycle(kFlows, kTimes90);
    const WindowUpdate refused = nav.editorGraphClicked();
    EXPECT_TRUE(refused.refused);
    EXPECT_FALSE(stateOf(refused, ScreenGroup::PageArea).has_value());
}

TEST_P(NavigationTest, HoursModeFollowsTheRadios) {
    showNew(false);
    EXPECT_EQ(stateOf(nav.hoursModeChanged(true), ScreenGroup::HoursMode), HoursPerYear);
    EXPECT_TRUE(f.editor.values().hoursPerYear);
    EXPECT_TRUE(nav.hoursModeChanged(true).groups.empty());
    EXPECT_EQ(stateOf(nav.hoursModeChanged(false), ScreenGroup::HoursMode), HoursPerDay);
}

INSTANTIATE_TEST_SUITE_P(Variants, NavigationTest, ::testing::Values(StandardVariant, FullVariant),
                         variantName);

// Multi-system projects exist in the full variant.
class MultiSystemTest : public ::testing::Test {
protected:
    MultiSystemTest() {
        ShowRequest r;
        r.multiSystem = true;
        r.newProject = true;
        r.application = -1;
        r.showIntroduction = false;
        nav.show(r);
    }
    void add(const char* name) {
        nav.addSystemClicked();
        f.editor.values().systemName = name;
        ASSERT_TRUE(nav.editorAddClicked().addNode > 0);
    }
    EditorFixture f{fullSwitches()};
    WizardNavigation nav{f.editor, f.messages};
};

TEST_F(MultiSystemTest, AddingSystemsFromTheOverview) {
    const WindowUpdate open = nav.addSystemClicked();
    EXPECT_EQ(stateOf(open, ScreenGroup::Step3Content), Editor);
    EXPECT_EQ(stateOf(open, ScreenGroup::RightButtons), AddButtons);
    EXPECT_EQ(nav.groupState(ScreenGroup::HelpRow), HelpShown);
    EXPECT_EQ(open.page, Step3);

    const WindowUpdate first = nav.editorAddClicked();
    EXPECT_TRUE(first.buildTree);
    EXPECT_EQ(first.addNode, 1);
    EXPECT_TRUE(first.refreshResults);
    EXPECT_EQ(first.systemCounter, 1);
    EXPECT_EQ(stateOf(first, ScreenGroup::Step3Content), ProjectOverview);
    EXPECT_EQ(stateOf(first, ScreenGroup::RightButtons), StandardBar);
    EXPECT_TRUE(f.modified);

    nav.addSystemClicked();
    const WindowUpdate second = nav.editorAddClicked();
    EXPECT_FALSE(second.buildTree);
    EXPECT_EQ(second.addNode, 2);
    EXPECT_EQ(f.systemCount, 2);
}

TEST_F(MultiSystemTest, GoBackFromAddingRestoresTheDefaultCycle) {
    nav.addSystemClicked();
    f.setDutyCycle(kFlows, kTimes90);
    const WindowUpdate back = nav.editorGoBackClicked();
    EXPECT_EQ(stateOf(back, ScreenGroup::Step3Content), ProjectOverview);
    EXPECT_TRUE(back.showAllFields);
    EXPECT_EQ(f.editor.values().text(timeParameter(5)), "24");
    EXPECT_EQ(f.editor.dutyCycle().totalText, "100%");
    EXPECT_EQ(f.systemCount, 0);
}

// "No systems yet": the operation stops, and Yes opens the editor for a new system.
TEST_F(MultiSystemTest, OperationsThatNeedASystemOfferToAddOne) {
    const QString question = QStringLiteral(
        "This project does not contain any systems, would you like to add a system to the "
        "active project?");
    f.messages.answers = {Button::No};
    const WindowUpdate no = nav.resultsSystemCalculationClicked();
    EXPECT_TRUE(no.refused);
    EXPECT_TRUE(no.groups.empty());
    ASSERT_EQ(f.messages.shown.size(), 1U);
    EXPECT_EQ(f.messages.shown[0].text, question);
    EXPECT_EQ(f.messages.shown[0].buttons, Button::Yes | Button::No | Button::Abort);

    f.messages.answers = {Button::Yes};
    const WindowUpdate yes = nav.projectPaybackGraphClicked();
    EXPECT_TRUE(yes.refused);
    EXPECT_EQ(stateOf(yes, ScreenGroup::Step3Content), Editor);
    EXPECT_EQ(stateOf(yes, ScreenGroup::RightButtons), AddButtons);
    EXPECT_FALSE(stateOf(yes, ScreenGroup::PageArea).has_value());

    f.messages.answers = {Button::Abort};
    EXPECT_TRUE(nav.editSystemClicked().refused);
    EXPECT_EQ(f.messages.shown.size(), 3U);
}

TEST_F(MultiSystemTest, EditingNeedsASelectedSystem) {
    add("A");
    add("B");
    f.editor.setCurrentSystem(NoSystem);
    f.messages.clearShown();
    EXPECT_TRUE(nav.editSystemClicked().refused);
    EXPECT_EQ(f.messages.texts(), QStringList({SelectSystemMessage}));
    f.messages.clearShown();
    EXPECT_TRUE(nav.editSystemClicked(true).refused);
    EXPECT_TRUE(f.messages.shown.empty()) << "a double click on nothing says nothing";
    EXPECT_TRUE(nav.systemCalculationClicked().refused);
    EXPECT_EQ(f.messages.texts(), QStringList({SelectSystemMessage}));
}

TEST_F(MultiSystemTest, EditAndUpdateASystem) {
    add("A");
    add("B");
    f.editor.setCurrentSystem(1);
    const WindowUpdate edit = nav.editSystemClicked();
    EXPECT_TRUE(edit.showAllFields);
    EXPECT_EQ(stateOf(edit, ScreenGroup::RightButtons), UpdateButtons);
    EXPECT_EQ(f.editor.values().systemName, "A");

    f.editor.values().systemName = "A2";
    const WindowUpdate update = nav.editorUpdateClicked();
    EXPECT_FALSE(update.refused);
    EXPECT_EQ(update.refreshNode, 1);
    EXPECT_EQ(stateOf(update, ScreenGroup::Step3Content), ProjectOverview);
    EXPECT_EQ(f.system(1).SystemName(), "A2");
}

TEST_F(MultiSystemTest, EditFromTheResultsReturnsToTheResults) {
    add("A");
    nav.pageChanged(Step4);
    f.editor.setCurrentSystem(1);
    const WindowUpdate edit = nav.resultsEditViewClicked();
    EXPECT_EQ(edit.page, Step3);
    EXPECT_TRUE(nav.returnToResults());

    const WindowUpdate back = nav.editorGoBackClicked();
    EXPECT_EQ(back.page, Step4);
    EXPECT_FALSE(nav.returnToResults());
    EXPECT_EQ(nav.groupState(ScreenGroup::Step3Content), ProjectOverview);
}

TEST_F(MultiSystemTest, SystemCalculationShowsTheResultsOfTheSelectedSystem) {
    add("A");
    add("B");
    f.editor.setCurrentSystem(2);
    const WindowUpdate u = nav.systemCalculationClicked();
    EXPECT_EQ(u.page, Step4);
    EXPECT_EQ(stateOf(u, ScreenGroup::Step4Content), SystemCalculation);
    EXPECT_EQ(stateOf(u, ScreenGroup::HelpRow), HelpHidden);
    EXPECT_TRUE(u.refreshResults);
    EXPECT_EQ(f.editor.values().systemName, "B");
    EXPECT_FALSE(nav.returnToResults());
}

TEST_F(MultiSystemTest, RemovingSystemsUpdatesTheTree) {
    add("A");
    add("B");
    add("C");
    f.editor.setCurrentSystem(2);
    f.messages.answers = {Button::Yes};
    const WindowUpdate u = nav.removeSystemClicked();
    EXPECT_EQ(u.deleteNode, 2);
    EXPECT_EQ(u.repointNodes, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(u.systemCounter, 2);
    EXPECT_TRUE(u.handleSelection);
    EXPECT_FALSE(u.clearResults);

    for (int i = 0; i < 2; ++i) {
        f.editor.setCurrentSystem(1);
        f.messages.answers = {Button::Yes};
        const WindowUpdate last = nav.removeSystemClicked();
        EXPECT_EQ(last.rebuildTree, i == 1);
        EXPECT_EQ(last.clearResults, i == 1);
    }
    f.messages.answers = {Button::Yes};
    EXPECT_TRUE(nav.removeSystemClicked().refused);
}

TEST(PageTexts, HeadingsAndCaptionsFollowTheProjectMode) {
    EXPECT_EQ(pageCaption(Step1, false), "Step 1. Customer Information");
    EXPECT_EQ(pageCaption(Step1, true), "Step 1. Project and Customer Information");
    EXPECT_EQ(pageCaption(Step3, false), "Step 3. Define System");
    EXPECT_EQ(pageCaption(Step3, true), "Step 3. Define System(s) / Project Overview");
    EXPECT_EQ(pageCaption(Step2, true), "Step 2. Utility Information");
    EXPECT_EQ(pageCaption(Step4, true), "Step 4. Energy Estimation");
    EXPECT_EQ(pageCaption(Step5, false), "Step 5. Final Report");
    EXPECT_EQ(pageHeading(Step5, false), "View, Print or E-mail Energy Savings Estimation Report");
}

TEST(ScreenGroups, EachStateShowsItsControlsAndHidesTheRest) {
    EXPECT_EQ(groupControls(ScreenGroup::PageArea),
              QStringList({"GraphPanel2", "GraphPanel", "PageControl1", "ButtonPanel"}));
    EXPECT_EQ(shownControls(ScreenGroup::PageArea, Pages),
              QStringList({"PageControl1", "ButtonPanel"}));
    EXPECT_EQ(shownControls(ScreenGroup::Step4Content, OverviewProjectGraph),
              QStringList({"pnlStp4_Over", "pnlStp4_Over_Btns_Mult"}));
    EXPECT_EQ(shownControls(ScreenGroup::RightButtons, UpdateButtons),
              QStringList({"pnlUpdateSystemButtons"}));
    EXPECT_TRUE(shownControls(ScreenGroup::HelpRow, HelpHidden).isEmpty());
    EXPECT_EQ(groupControls(ScreenGroup::HelpRow), QStringList({"ButtonPanel2"}));
}

} // namespace
