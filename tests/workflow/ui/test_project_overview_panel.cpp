// The project overview of a multi-system project: the systems tree over a QTreeWidget, the
// order it gives the project file, drag and drop inside a category only, and the tabs and
// labels a selection shows.

#include "ProjectOverviewPanel.h"
#include "ResultsTestSupport.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using resultstest::WorkflowFixture;

class OverviewPanelTest : public ::testing::Test {
protected:
    OverviewPanelTest() {
        // A (pump), B (fan), C (pump).
        fx.systemCount = 3;
        // Each pair is a name and an application type; in this tree 1 is the pump category and 0
        // the fan category.
        const std::array<std::pair<const char*, int>, 3> systems{{{"A", 1}, {"B", 0}, {"C", 1}}};
        for (int i = 1; i <= 3; ++i) {
            TQfnEnergySystemAnalysis& s = fx.system(i);
            if (i > 1) {
                // System 1 keeps the fixture's settings; systems 2 and 3 get defaults and then the
                // same motor and drive values.
                s.ApplyDefaults();
                s.SetMotorPowerHp(20);
                s.SetDrivePrice(3000);
            }
            s.SetSystemName(systems[static_cast<std::size_t>(i - 1)].first);
            s.SetApplicationType(systems[static_cast<std::size_t>(i - 1)].second);
        }
        EXPECT_TRUE(fx.project.PushSettings());
        panel.tree().setMultiSystem(true);
        // The tree is rebuilt with every system before the first selection is shown, so each test
        // starts from a full tree.
        panel.showSelection(panel.tree().rebuildWithAllSystems(panel.activeTab()));
    }

    // Finds a node by its exact text at any depth; names are unique here, so a count other than
    // one is a failure.
    QTreeWidgetItem* node(const QString& text) {
        const QList<QTreeWidgetItem*> found =
            panel.treeWidget()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    QTabWidget* tabs() { return panel.findChild<QTabWidget*>("tpcSystems"); }
    // Tabs are hidden rather than removed, so the tab enum doubles as the tab index.
    bool tabShown(OverviewTab tab) { return tabs()->isTabVisible(static_cast<int>(tab)); }
    QString label(const char* name) {
        const auto* l = panel.findChild<QLabel*>(name);
        EXPECT_NE(l, nullptr) << name;
        return l != nullptr ? l->text() : QString();
    }

    // quietSwitches wraps the full variant's switches for this workflow fixture.
    WorkflowFixture fx{resultstest::quietSwitches(FeatureSwitches::FullVariant())};
    SystemsTreeContext context{fx.project, fx.systemCount, fx.preferences, fx.switches};
    ProjectOverviewPanel panel{context};
};

TEST_F(OverviewPanelTest, TreeGroupsSystemsByTypeAndGivesTheSavingOrder) {
    QTreeWidgetItem* root = panel.treeWidget()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Project: <No Name>"));
    EXPECT_EQ(node("A")->parent()->text(0), QStringLiteral("Pump Systems"));
    EXPECT_EQ(node("B")->parent()->text(0), QStringLiteral("Fan Systems"));
    // The order follows the tree: the fan category first (B = 2), then the pumps in turn (A = 1, C
    // = 3).
    EXPECT_EQ(panel.tree().orderList(), (std::vector<int>{2, 1, 3}));

    // The root stays open.
    root->setExpanded(false);
    // Collapsing the root is undone at once, so it still reports itself as expanded.
    EXPECT_TRUE(root->isExpanded());
}

TEST_F(OverviewPanelTest, DragMovesASystemInsideItsCategoryOnly) {
    QSignalSpy shown(&panel, &ProjectOverviewPanel::selectionShown);
    SystemsTreeWidget* tree = panel.treeWidget();

    // A pump dropped on a fan is refused and nothing moves.
    ASSERT_TRUE(tree->pressOn(node("C"), true));
    EXPECT_FALSE(tree->canDropOn(node("B"), true));
    EXPECT_FALSE(tree->dropOn(node("B")));
    // A refused drop leaves the order alone and shows no new selection.
    EXPECT_EQ(panel.tree().orderList(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(shown.size(), 0);

    // C above A inside the pumps.
    ASSERT_TRUE(tree->pressOn(node("C"), true));
    // The second argument says whether the drag came from this tree; drops from anywhere else are
    // refused.
    EXPECT_FALSE(tree->canDropOn(node("A"), false)) << "only from the tree itself";
    EXPECT_TRUE(tree->canDropOn(node("A"), true));
    ASSERT_TRUE(tree->dropOn(node("A")));
    // Dropping C on A puts C above A inside the pumps: 2, 3, 1.
    EXPECT_EQ(panel.tree().orderList(), (std::vector<int>{2, 3, 1}));
    ASSERT_EQ(shown.size(), 1);
    // After the move, the moved system is shown and stays selected.
    EXPECT_EQ(shown.at(0).at(0).value<OverviewSelection>().currentSystem, 3);
    EXPECT_EQ(node("C")->isSelected(), true);

    // Only a left press on a system node starts a drag.
    EXPECT_FALSE(tree->pressOn(node("C"), false));
    EXPECT_FALSE(tree->pressOn(node("Pump Systems"), true));
}

TEST_F(OverviewPanelTest, SelectingANodeShowsItsTabsAndTexts) {
    QSignalSpy shown(&panel, &ProjectOverviewPanel::selectionShown);
    // The user selects system A.
    panel.treeWidget()->setCurrentItem(node("A"));
    ASSERT_EQ(shown.size(), 1);
    const auto system = shown.at(0).at(0).value<OverviewSelection>();
    // Selecting a system node gives its own number as the current system and opens the main data
    // tab.
    EXPECT_EQ(system.currentSystem, 1);
    EXPECT_EQ(tabs()->currentWidget()->objectName(), QStringLiteral("ttsMainSystemData"));
    EXPECT_TRUE(tabShown(OverviewTab::DutyCycleData));
    EXPECT_FALSE(tabShown(OverviewTab::Navigation));
    EXPECT_FALSE(tabShown(OverviewTab::ApplTypeAggr));
    EXPECT_EQ(label("lblStp3_ProjMgmt_SystIden_Valu"), QStringLiteral("A"));
    EXPECT_EQ(label("lblStp3_ProjMgmt_ApplType_Valu"), QStringLiteral("Pump System"));
    ASSERT_TRUE(system.results.has_value());
    EXPECT_EQ(label("lblStp3_ProjMgmt_FlowPerc1_Valu"), system.results->dutyCycle[0].flowPercent);
    EXPECT_TRUE(panel.findChild<QWidget*>("pnlStp3_ProjMgmt_FlowMiniHead")->isVisibleTo(&panel))
        << "the minimum head of a pump";

    // The pump category: the aggregate tab alone.
    panel.treeWidget()->setCurrentItem(node("Pump Systems"));
    ASSERT_EQ(shown.size(), 2);
    // A category node has no current system (-1) but gives the editor its application type, 1 for
    // pumps.
    EXPECT_EQ(shown.at(1).at(0).value<OverviewSelection>().currentSystem, -1);
    EXPECT_EQ(shown.at(1).at(0).value<OverviewSelection>().editorApplicationType, 1);
    EXPECT_EQ(tabs()->currentWidget()->objectName(), QStringLiteral("ttsApplTypeAggr"));
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Pump Systems:"));
    EXPECT_FALSE(tabShown(OverviewTab::MainSystemData));
    EXPECT_EQ(label("lblApplTypeAggr_NumbOfSyst_Valu"), QStringLiteral("2"));
    // The category totals come from the two pump systems, A and C.
    EXPECT_EQ(label("lblApplTypeAggr_TotlPowr_Valu"), QStringLiteral("40 HP"));

    // The root: navigation only.
    panel.treeWidget()->setCurrentItem(panel.treeWidget()->topLevelItem(0));
    EXPECT_EQ(tabs()->currentWidget()->objectName(), QStringLiteral("ttsNavigation"));
    EXPECT_FALSE(tabShown(OverviewTab::ApplTypeAggr));
}

TEST_F(OverviewPanelTest, FansAndPumpsShowTheirFixedPressureWithItsMeaning) {
    fx.system(1).SetFixedPressureShare(40);
    // A is a pump with its share set to 40; B is a fan left at 0. Both show the row and the same
    // note.
    for (const auto& [name, text] : {std::pair{"A", "40.0 %"}, std::pair{"B", "0.0 %"}}) {
        panel.treeWidget()->setCurrentItem(node(QString::fromLatin1(name)));
        EXPECT_TRUE(panel.findChild<QWidget*>("pnlStp3_ProjMgmt_FixdPres")->isVisibleTo(&panel))
            << name;
        EXPECT_EQ(label("lblStp3_ProjMgmt_FixdPres"), QStringLiteral("Fixed Pressure:"));
        EXPECT_EQ(label("lblStp3_ProjMgmt_FixdPres_Valu"), QString::fromLatin1(text)) << name;
        EXPECT_EQ(label("lblStp3_ProjMgmt_FixdPresNote"),
                  QStringLiteral("share of full-flow head that remains at every flow: static "
                                 "lift, or a pressure set point"));
    }
}

TEST_F(OverviewPanelTest, TheMotorPriceHasItsRow) {
    fx.system(1).SetMotorPrice(1250);
    panel.treeWidget()->setCurrentItem(node("A"));
    EXPECT_TRUE(panel.findChild<QWidget*>("pnlStp3_ProjMgmt_MotrPric")->isVisibleTo(&panel));
    EXPECT_EQ(label("lblStp3_ProjMgmt_MotrPric"), QStringLiteral(":"));
    // The price is shown with a thousands separator, so 1250 appears as 1,250.
    EXPECT_TRUE(label("lblStp3_ProjMgmt_MotrPric_Valu").contains(QStringLiteral("1,250")))
        << label("lblStp3_ProjMgmt_MotrPric_Valu").toStdString();
}

// Each row and duty-cycle column is there only while its input is.
TEST(OverviewPanelSwitches, RowsAndColumnsFollowTheSwitchesOfTheirInputs) {
    struct Shown {
        const char* control;
        int featureSwitch;
    };
    const Shown controls[] = {
        {"pnlStp3_ProjMgmt_UtilDmndChrgRebt", FeatureSwitch::DemandChargeRebate},
        {"pnlStp3_ProjMgmt_MotrPric", FeatureSwitch::MotorPrice},
        {"lblStp3_ProjMgmt_UtilAltrRate1_Valu", FeatureSwitch::AlternateRate},
        {"lblStp3_ProjMgmt_UtilAltrRate10_Valu", FeatureSwitch::AlternateRate},
        {"lblStp3_ProjMgmt_FlowPercLabl1_Valu", FeatureSwitch::FlowPercentLabel},
        {"lblStp3_ProjMgmt_FlowPerc1_Valu", FeatureSwitch::None},
        {"pnlStp3_ProjMgmt_FixdPres", FeatureSwitch::None},
    };
    // Each control is checked under the standard switches and again under the full variant.
    for (const FeatureSwitches& switches :
         {resultstest::standardSwitches(),
          resultstest::quietSwitches(FeatureSwitches::FullVariant())}) {
        WorkflowFixture fx{switches};
        const SystemsTreeContext context{fx.project, fx.systemCount, fx.preferences, fx.switches};
        ProjectOverviewPanel panel{context};
        for (const Shown& c : controls) {
            const auto* control = panel.findChild<QWidget*>(QLatin1String(c.control));
            ASSERT_NE(control, nullptr) << c.control;
            // isVisibleTo on the parent tests whether the control was hidden, since the panel
            // itself is never shown.
            EXPECT_EQ(control->isVisibleTo(control->parentWidget()),
                      !switches.IsSwitchOff(c.featureSwitch))
                << c.control;
        }
    }
}

TEST_F(OverviewPanelTest, ButtonsMenuAndDoubleClickAskForTheirActions) {
    QSignalSpy actions(&panel, &ProjectOverviewPanel::actionRequested);
    QSignalSpy doubleClicks(&panel, &ProjectOverviewPanel::editByDoubleClick);
    // The remove button emits RemoveSystem straight away; the menu order below includes its
    // separator as an empty text.
    panel.findChild<QPushButton*>("btnStp3_ProjMgmt_RemoSyst")->click();
    auto* menu = panel.findChild<QMenu*>("ppmSystems");
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions()) {
        items << a->text();
    }
    EXPECT_EQ(items, (QStringList{"&Add System", "&Edit System", "System Calculation", "",
                                  "Remove System"}));
    menu->actions().at(0)->trigger();
    emit panel.treeWidget()->itemDoubleClicked(node("B"), 0);
    // The double-click goes to editByDoubleClick and adds no action, so the two actions are the
    // remove and the add.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0).at(0).value<TreeAction>(), TreeAction::RemoveSystem);
    EXPECT_EQ(actions.at(1).at(0).value<TreeAction>(), TreeAction::AddSystem);
    EXPECT_EQ(doubleClicks.size(), 1);
}

} // namespace
