// The systems tree over a real project: shape and texts in both variants, the order list
// the project file follows (checked in the written file), drag and drop, removal with its
// renumbering, and what a selection shows on the overview.

#include "FakeTreeControl.h"
#include "ProjectFileFakes.h"
#include "ProjectFileWriter.h"
#include "ResultsTestSupport.h"
#include "SystemsTreeController.h"

using namespace resultstest;

namespace {

constexpr int Fan = ApplicationFan;
constexpr int Pump = ApplicationPump;
constexpr int Tower = ApplicationCoolingTower;
constexpr int SingleSystem = 0;
constexpr int MultiSystem = 1;

// Starts from the full variant's switches as quietSwitches returns them, then turns off each
// listed feature. With no argument, nothing further is switched off.
FeatureSwitches fullSwitches(std::initializer_list<int> off = {}) {
    FeatureSwitches s = quietSwitches(FeatureSwitches::FullVariant());
    for (const int n : off) {
        s.SwitchOff(n);
    }
    return s;
}

// A project window's worth of state around one SystemsTreeController. `current` is the editor's
// current system, which the window takes from every handled selection.
struct Harness {
    // Starts with zero systems whatever the fixture held. It also tells the tree whether the
    // project is multi-system, so orderList and the saved file take the single-system path for
    // SingleSystem.
    explicit Harness(FeatureSwitches s = fullSwitches(), int mode = MultiSystem)
        : w(std::move(s)), projectMode(mode) {
        w.systemCount = 0;
        tree.setMultiSystem(mode == MultiSystem);
    }
    // Mirrors the window: the selection's current system becomes `current`, and the selection is
    // returned unchanged so the test can inspect it.
    OverviewSelection apply(const OverviewSelection& s) {
        current = s.currentSystem;
        return s;
    }

    // Appends a system as Add System stores it; returns its index.
    int add(const char* name, int type, float power = 10) {
        // Pre-increment makes indices 1-based: the first add on an empty harness yields 1 and
        // leaves the count at 1.
        const int i = ++w.systemCount;
        TQfnEnergySystemAnalysis& s = w.system(i);
        s.ApplyDefaults();
        s.SetSystemName(name);
        s.SetApplicationType(type);
        s.SetMotorPowerInProjectUnit(w.project.PowerInKw(), power);
        s.SetHoursPerDay(24);
        return i;
    }
    // Remove System as the editor runs it around the tree: the systems behind move down,
    // the count drops, the last record is reset, then the tree follows.
    OverviewSelection remove(int i) {
        // The removed index starts as current. For example, with count 4, remove(1) copies records
        // 2..4 into 1..3, the count drops to 3, current stays 1 and record 4 is reset. Removing
        // the last of three leaves current 3 above the count of 2, so it falls back to 2.
        current = i;
        for (int b = i + 1; b <= w.systemCount; ++b) {
            w.system(b - 1).CopyFrom(w.system(b));
        }
        --w.systemCount;
        if (current > w.systemCount) {
            current = w.systemCount;
        }
        // Record count+1 is the one the shift left behind; resetting it keeps its old data out of
        // a later add.
        w.system(w.systemCount + 1).ApplyDefaults();
        // The tree is told only after the records have moved, so it can re-point its nodes to the
        // records that now hold their data.
        return apply(tree.systemRemoved(i, current, OverviewTab::Navigation));
    }
    OverviewSelection rebuild(OverviewTab active = OverviewTab::Navigation) {
        return apply(tree.rebuildWithAllSystems(active));
    }
    OverviewSelection click(const QString& text, OverviewTab active = OverviewTab::Navigation) {
        control.select(control.find(text));
        return apply(tree.handleSelection(active));
    }
    bool dragAndDrop(const QString& from, const QString& to) {
        // Short-circuit: if startDrag refuses, acceptDrag is never asked and no drop runs, so
        // false means nothing changed.
        if (!tree.startDrag(true, control.find(from)) || !tree.acceptDrag(true, control.find(to))) {
            return false;
        }
        const std::optional<OverviewSelection> s =
            tree.drop(control.find(to), OverviewTab::Navigation);
        // drop returns no selection when it refuses; only an accepted drop updates `current`.
        if (s) {
            apply(*s);
        }
        return s.has_value();
    }
    // The system names in the order the project file writer puts them in the file.
    QStringList savedNames() {
        // Only projectMode goes into the read buffer. The writer gets the harness's live project
        // and count plus the tree's current order list, so the names reflect drags and removals.
        pftest::FakeSettings settings;
        ProjectReadBuffer window;
        window.projectMode = projectMode;
        const ProjectWriteSource source{w.project, w.systemCount, settings, window,
                                        tree.orderList()};
        QStringList names;
        // Lines are split on CRLF and only those starting with APP= are kept, minus their
        // four-character prefix, giving the names in written order.
        for (const QString& line : ProjectFileText(source).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QStringLiteral("APP="))) {
                names << line.mid(4);
            }
        }
        return names;
    }
    QStringList categoryTexts() const { return control.childTexts(control.firstTopLevel()); }
    QStringList systemsOf(const char* category) const {
        return control.childTexts(control.find(QString::fromLatin1(category)));
    }

    // Declaration order matters: w and control are initialized before tree, whose initializer
    // takes references to both.
    WorkflowFixture w;
    int projectMode;
    // -1 means no current system; it stays so until a handled selection says otherwise.
    int current = -1;
    FakeTreeControl control;
    SystemsTreeController tree{control, {w.project, w.systemCount, w.preferences, w.switches}};
};

// One parameter of the shape suite: a display name, the switch factory and the categories expected
// under the project node.
struct Variant {
    const char* name;
    FeatureSwitches (*switches)();
    QStringList categories;
};
// Lets googletest print a variant by its name in failure messages.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}
const Variant StandardVariant{"Standard", standardSwitches, {"Fan Systems", "Pump Systems"}};
const Variant FullVariant{"Full",
                          [] { return fullSwitches(); },
                          {"Fan Systems", "Pump Systems", "Cooling Tower Systems"}};

class SystemsTreeShape : public ::testing::TestWithParam<Variant> {};

TEST_P(SystemsTreeShape, CategoriesOfTheOfferedTypesUnderTheProjectName) {
    Harness h(GetParam().switches());
    h.tree.setProjectName(QStringLiteral("Mill 4"));
    h.add("A", Fan);
    h.add("B", Pump);
    h.rebuild();
    EXPECT_EQ(h.control.text(h.control.firstTopLevel()), "Mill 4");
    EXPECT_EQ(h.categoryTexts(), GetParam().categories);
    EXPECT_EQ(h.systemsOf("Fan Systems"), QStringList{"A"});
    EXPECT_EQ(h.systemsOf("Pump Systems"), QStringList{"B"});
    // For every category shown, applicationOfCategory and categoryOfApplication must round-trip,
    // and both image indices equal the type plus one.
    for (int c = 0; c < h.tree.view().CategoryCount(); ++c) {
        const TreeItem category = h.tree.view().CategoryNode(c);
        const int type = *h.tree.applicationOfCategory(c);
        EXPECT_EQ(h.tree.categoryOfApplication(type), c);
        EXPECT_EQ(h.control.imageIndex(category), type + 1);
        EXPECT_EQ(h.control.selectedImageIndex(category), type + 1);
    }
    const TreeItem a = h.control.find(QStringLiteral("A"));
    EXPECT_EQ(h.control.imageIndex(a), TreeImage::System);
    EXPECT_EQ(h.control.data(a), h.w.project.System(1));
}

// With no systems, the root reads "Project: <No Name> *" and has a lone "No Systems Defined"
// child. Nothing is current and the defined-systems list is hidden. Setting a name shows it;
// setting an empty name afterwards shows "Project: <No Name>" without the star.
TEST_P(SystemsTreeShape, WithoutSystemsOnlyNoSystemsDefinedUnderAnUnnamedProject) {
    Harness h(GetParam().switches());
    const OverviewSelection s = h.rebuild();
    EXPECT_EQ(h.control.lines(), (QStringList{"Project: <No Name> *", "  No Systems Defined"}));
    EXPECT_EQ(h.control.imageIndex(h.control.find(NoSystemsCategoryText)), 1);
    EXPECT_EQ(s.activeTab, OverviewTab::Navigation);
    EXPECT_EQ(h.current, -1);
    EXPECT_FALSE(s.definedSystems.visible());

    h.tree.setProjectName(QStringLiteral("Mill 4"));
    EXPECT_EQ(h.control.text(h.control.firstTopLevel()), "Mill 4");
    h.tree.setProjectName(QString());
    EXPECT_EQ(h.control.text(h.control.firstTopLevel()), "Project: <No Name>");
}

// Show: the last system becomes current and its node is the selected one.
TEST_P(SystemsTreeShape, RebuildSelectsTheLastSystem) {
    Harness h(GetParam().switches());
    h.add("A", Pump);
    h.add("B", Fan);
    const OverviewSelection s = h.rebuild();
    // The last index becomes current even though B is a fan and so sits in the first category.
    EXPECT_EQ(s.currentSystem, 2);
    EXPECT_EQ(h.control.text(h.control.selected()), "B");
}

// The lambda names each instance after Variant::name, giving the suffixes Standard and Full.
INSTANTIATE_TEST_SUITE_P(Variants, SystemsTreeShape,
                         ::testing::Values(StandardVariant, FullVariant),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SystemsTreeController, UnnamedSystemShowsItsIndexInThreeDigits) {
    Harness h;
    for (int i = 1; i <= 12; ++i) {
        // Only system 12 is unnamed; its label pads the index to three digits.
        h.add(i == 12 ? "" : "Named", Fan);
    }
    h.rebuild();
    EXPECT_EQ(h.systemsOf("Fan Systems").back(), "<No Name>: 012");
}

// The file lists the Fan category first, then each category in the order the user arranged.
TEST(SystemsTreeOrder, SavedGroupedByCategoryAndInTheDraggedOrder) {
    Harness h;
    h.add("A", Pump);
    h.add("B", Fan);
    h.add("C", Pump);
    h.rebuild();
    // The Fan category comes first with B (2), then Pump with A (1) and C (3), giving {2,1,3}.
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(h.savedNames(), (QStringList{"B", "A", "C"}));

    EXPECT_TRUE(h.dragAndDrop(QStringLiteral("C"), QStringLiteral("A")));
    EXPECT_EQ(h.systemsOf("Pump Systems"), (QStringList{"C", "A"}));
    // Dropping C on A puts C before A within Pump, so the order becomes {2,3,1}. The records stay
    // where they are.
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(h.savedNames(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(h.current, 3) << "the dropped system is selected";

    // A is a pump and B a fan; the drop across categories is refused and the saved order stays as
    // it was.
    EXPECT_FALSE(h.dragAndDrop(QStringLiteral("A"), QStringLiteral("B")))
        << "a pump dropped on a fan";
    // No drag is in progress after the refusal, so a bare drop also returns no selection.
    EXPECT_FALSE(h.tree.drop(h.control.find(QStringLiteral("B")), OverviewTab::Navigation));
    EXPECT_EQ(h.savedNames(), (QStringList{"B", "C", "A"}));
    // Dragging changes the tree order only: every system keeps its index.
    EXPECT_EQ(h.w.system(1).SystemName(), "A");
}

TEST(SystemsTreeOrder, SingleSystemProjectSavesSystemOne) {
    for (const auto& switches : {standardSwitches(), fullSwitches()}) {
        Harness h(switches, SingleSystem);
        EXPECT_TRUE(h.tree.orderList().empty()) << "no system yet";
        h.add("Only", Pump);
        h.add("Left over", Fan); // a count above 1 still saves system 1 alone
        h.rebuild();
        // In single-system mode the order is {1} although the count is 2.
        EXPECT_EQ(h.tree.orderList(), std::vector<int>{1});
        EXPECT_EQ(h.savedNames(), QStringList{"Only"});
    }
}

// Systems whose type has no category (switched off) have no node; they are saved after
// the tree order, in index order, each once.
TEST(SystemsTreeOrder, SystemsOfASwitchedOffTypeFollowTheTreeOrder) {
    Harness h(fullSwitches({FeatureSwitch::CoolingTower}));
    h.add("Tower 1", Tower);
    h.add("Pump", Pump);
    h.add("Tower 2", Tower);
    h.add("Fan", Fan);
    h.rebuild();
    EXPECT_EQ(h.categoryTexts(), (QStringList{"Fan Systems", "Pump Systems"}));
    // Fan (4) and Pump (2) come from the tree; the switched-off towers 1 and 3 follow in index
    // order.
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{4, 2, 1, 3}));
    EXPECT_EQ(h.savedNames(), (QStringList{"Fan", "Pump", "Tower 1", "Tower 2"}));
    EXPECT_FALSE(h.tree.addNodeForSystem(1)) << "no category to put it in";
}

// The command line's order, worked out without a window, is the one the window's tree gives
// a project it opens.
TEST(SystemsTreeOrder, AnOpenedProjectsOrderWithoutAWindowIsTheTreesOrder) {
    struct Case {
        const char* what;
        FeatureSwitches switches;
        int mode;
        std::vector<int> expected;
    };
    // The systems added below are Tower 1 (1), Pump 1 (2), Tower 2 (3), Fan (4) and Pump 2 (5).
    // Grouped, that is Fan {4}, Pump {2,5}, Tower {1,3}. With towers switched off they are
    // appended in index order instead, which gives the same list.
    const Case cases[] = {
        {"grouped by category", fullSwitches(), MultiSystem, {4, 2, 5, 1, 3}},
        {"a type switched off",
         fullSwitches({FeatureSwitch::CoolingTower}),
         MultiSystem,
         {4, 2, 5, 1, 3}},
        {"single system", fullSwitches(), SingleSystem, {1}},
    };
    for (const Case& c : cases) {
        Harness h(c.switches, c.mode);
        h.add("Tower 1", Tower);
        h.add("Pump 1", Pump);
        h.add("Tower 2", Tower);
        h.add("Fan", Fan);
        h.add("Pump 2", Pump);
        // Computed before rebuild from the same inputs the tree gets, so any divergence from
        // orderList shows.
        const std::vector<int> withoutWindow = SystemsTreeController::openedProjectOrder(
            {h.w.project, h.w.systemCount, h.w.preferences, h.w.switches}, c.mode == MultiSystem);
        h.rebuild();
        EXPECT_EQ(withoutWindow, h.tree.orderList()) << c.what;
        EXPECT_EQ(withoutWindow, c.expected) << c.what;
    }
}

TEST(SystemsTreeOrder, CompletedOrderNamesEachSystemInUseOnce) {
    struct Case {
        std::vector<int> tree;
        int count;
        std::vector<int> expected;
    };
    // Entries outside 1..count are dropped, and repeats keep only their first place ({2,2,1,2}
    // gives {2,1}). Indices in use but missing are appended in index order ({3,1} with count 3
    // gives {3,1,2}), and a count of 0 empties any list.
    const std::vector<Case> cases{
        {{}, 0, {}},
        {{1, 2}, 0, {}},
        {{}, 3, {1, 2, 3}},
        {{3, 1}, 3, {3, 1, 2}},
        {{2, 2, 1, 2}, 2, {2, 1}},
        {{0, -1, 5, 251, 2}, 3, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(completedOrder(c.tree, c.count), c.expected) << "count " << c.count;
    }
    // With a count of 300 the result still holds 250 entries: 250 from the input, then 1 through
    // 249 appended.
    const std::vector<int> capped = completedOrder({250}, 300);
    ASSERT_EQ(capped.size(), 250u);
    EXPECT_EQ(capped.front(), 250);
    EXPECT_EQ(capped.back(), 249);
}

// The writer receives a full order even before the tree was ever built.
TEST(SystemsTreeOrder, WithoutATreeTheOrderIsTheIndexOrder) {
    Harness h;
    h.add("A", Pump);
    h.add("B", Fan);
    // No tree was built, yet the order lists every system in index order, so B, a fan, comes
    // second.
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{1, 2}));
}

// Removing re-points the nodes behind the removed system to the records that now hold
// their data, renames an unnamed one after its new index, and keeps the tree order.
TEST(SystemsTreeRemove, NodesFollowTheirSystemsDownAndKeepTheirOrder) {
    Harness h;
    h.add("A", Fan);
    h.add("B", Pump);
    h.add("", Fan);
    h.add("D", Pump);
    h.rebuild();
    ASSERT_TRUE(h.dragAndDrop(QStringLiteral("D"), QStringLiteral("B")));
    // Before the drag, Fan holds A (1) and the unnamed system (3), and Pump holds B (2) then D
    // (4). Dropping D on B puts D first in Pump.
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{1, 3, 4, 2}));

    // Removing 1 shifts B to 1, the unnamed system to 2 and D to 3. The nodes follow, so {1,3,4,2}
    // without the removed 1 becomes {2,3,1}, and the unnamed label changes to 002.
    const OverviewSelection s = h.remove(1);
    EXPECT_EQ(h.systemsOf("Fan Systems"), QStringList{"<No Name>: 002"});
    EXPECT_EQ(h.systemsOf("Pump Systems"), (QStringList{"D", "B"}));
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(h.savedNames(), (QStringList{"D", "B"}));
    // D's node now carries the pointer to record 3, which holds D's data after the shift.
    EXPECT_EQ(h.control.data(h.control.find(QStringLiteral("D"))), h.w.project.System(3));
    // System 1 (now B) stays current and selected.
    EXPECT_EQ(s.currentSystem, 1);
    EXPECT_EQ(h.control.text(h.control.selected()), "B");
    ASSERT_TRUE(s.results);
    EXPECT_EQ(s.results->resultSlots[84].text, "B");

    // The last system removed: current falls back to the count.
    const OverviewSelection last = h.remove(3);
    EXPECT_EQ(last.currentSystem, 2);
    // After D (3) is removed, Pump holds only B (1), so the order is {2,1}.
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{2, 1}));

    h.remove(1);
    // Two more removals of index 1 empty the project, returning the tree to the no-systems shape
    // with no current system.
    const OverviewSelection none = h.remove(1);
    EXPECT_EQ(h.control.lines(), (QStringList{"Project: <No Name> *", "  No Systems Defined"}));
    EXPECT_EQ(none.currentSystem, -1);
    EXPECT_EQ(none.activeTab, OverviewTab::Navigation);
    EXPECT_TRUE(h.tree.orderList().empty());
}

// The first Add System builds the categories and then adds the one node; adding a node
// for a system that has one already refreshes it instead of listing the system twice.
TEST(SystemsTreeNodes, AddingKeepsOneNodePerSystem) {
    Harness h;
    h.rebuild();
    h.add("A", Pump);
    // After a no-systems rebuild, buildTree creates the categories; the system's node is added by
    // a separate call.
    ASSERT_TRUE(h.tree.buildTree());
    ASSERT_TRUE(h.tree.addNodeForSystem(1));
    ASSERT_TRUE(h.tree.selectNodeOfSystem(1));
    EXPECT_EQ(h.tree.handleSelection(OverviewTab::Navigation).currentSystem, 1);
    EXPECT_EQ(h.systemsOf("Pump Systems"), QStringList{"A"});

    ASSERT_TRUE(h.tree.addNodeForSystem(1));
    EXPECT_EQ(h.systemsOf("Pump Systems"), QStringList{"A"});
    EXPECT_EQ(h.tree.orderList(), std::vector<int>{1});
    // Index 2 is above the count of 1.
    EXPECT_FALSE(h.tree.addNodeForSystem(2)) << "not in use";
}

TEST(SystemsTreeNodes, UpdateRenamesAndMovesTheNode) {
    Harness h;
    h.add("A", Fan);
    h.add("B", Fan);
    h.rebuild();
    h.click(QStringLiteral("A"));
    ASSERT_EQ(h.current, 1);

    h.w.system(1).SetSystemName("A2");
    // Renaming keeps the node in its place; the type change below moves it to Pump while keeping
    // it selected.
    ASSERT_TRUE(h.tree.refreshNodeOfSystem(1));
    EXPECT_EQ(h.systemsOf("Fan Systems"), (QStringList{"A2", "B"}));

    h.w.system(1).SetApplicationType(Pump);
    ASSERT_TRUE(h.tree.refreshNodeOfSystem(1));
    EXPECT_EQ(h.systemsOf("Fan Systems"), QStringList{"B"});
    EXPECT_EQ(h.systemsOf("Pump Systems"), QStringList{"A2"});
    EXPECT_EQ(h.control.text(h.control.selected()), "A2") << "the updated system stays selected";
    // Fan B (2) now comes before Pump A2 (1).
    EXPECT_EQ(h.tree.orderList(), (std::vector<int>{2, 1}));

    ASSERT_TRUE(h.tree.deleteNodeOfSystem(2));
    EXPECT_TRUE(h.systemsOf("Fan Systems").isEmpty());
}

TEST(SystemsTreeNodes, RootCannotCollapseCategoriesCan) {
    Harness h;
    h.add("A", Fan);
    h.rebuild();
    // collapsing returns whether collapsing is allowed: false for the project root, true for a
    // category.
    EXPECT_FALSE(h.tree.collapsing(h.control.firstTopLevel()));
    EXPECT_TRUE(h.tree.collapsing(h.control.find(QStringLiteral("Fan Systems"))));
}

class SystemsTreeSelection : public ::testing::Test {
protected:
    // Four systems: F fan (1), P1 pump (2), T tower (3) and P2 pump (4), with powers 7.5, 20, 3
    // and 15.5.
    explicit SystemsTreeSelection(FeatureSwitches s = fullSwitches()) : h(std::move(s)) {
        h.add("F", Fan, 7.5f);
        h.add("P1", Pump, 20);
        h.add("T", Tower, 3);
        h.add("P2", Pump, 15.5f);
        h.rebuild();
    }
    Harness h;
};

TEST_F(SystemsTreeSelection, TabsFollowTheSelectedNode) {
    struct Case {
        const char* node;
        OverviewTab active; // before the click
        OverviewTab expected;
        TQfnVisibleTabs extra;
        int current;
    };
    using T = OverviewTab;
    // A system click keeps DutyCycleData if it was active and otherwise shows MainSystemData,
    // listing the other system tab as extra. A category shows ApplTypeAggr and the root shows
    // Navigation, neither with a current system.
    const std::vector<Case> cases{
        {"Project: <No Name>", T::MainSystemData, T::Navigation, {}, -1},
        {"P1", T::Navigation, T::MainSystemData, {T::DutyCycleData}, 2},
        {"P1", T::DutyCycleData, T::DutyCycleData, {T::MainSystemData}, 2},
        {"T", T::ApplTypeAggr, T::MainSystemData, {T::DutyCycleData}, 3},
        {"Pump Systems", T::DutyCycleData, T::ApplTypeAggr, {}, -1},
    };
    for (const Case& c : cases) {
        const OverviewSelection s = h.click(QString::fromLatin1(c.node), c.active);
        EXPECT_TRUE(s.nodeSelected);
        EXPECT_EQ(s.activeTab, c.expected) << c.node;
        EXPECT_EQ(s.extraTabs, c.extra) << c.node;
        EXPECT_EQ(s.currentSystem, c.current) << c.node;
        // Each tab must be visible exactly when it is the active tab or one of the extras.
        for (int t = 0; t < OverviewTabCount; ++t) {
            const auto tab = static_cast<OverviewTab>(t);
            const bool listed = tab == c.expected ||
                                std::find(c.extra.begin(), c.extra.end(), tab) != c.extra.end();
            EXPECT_EQ(s.tabVisible(tab), listed) << c.node << " tab " << t;
        }
    }
    // Clearing the selection yields nodeSelected false and resets current to -1.
    h.control.select({});
    const OverviewSelection nothing = h.apply(h.tree.handleSelection(OverviewTab::MainSystemData));
    EXPECT_FALSE(nothing.nodeSelected);
    EXPECT_EQ(h.current, -1);
}

TEST_F(SystemsTreeSelection, SystemShowsItsRowsAndItsRefreshedResults) {
    const OverviewSelection p = h.click(QStringLiteral("P1"));
    EXPECT_EQ(p.editorApplicationType, Pump);
    EXPECT_TRUE(p.minimumHeadVisible);
    EXPECT_TRUE(p.flowControlVisible);
    EXPECT_TRUE(p.daysAndWeeksVisible);
    ASSERT_TRUE(p.results);
    // System 2 refreshed directly must give the same text in every slot as the selection carried.
    const std::optional<ResultTexts> direct =
        refreshResults(h.w.project, 2, 3, h.w.preferences, h.w.switches);
    ASSERT_TRUE(direct);
    for (int slot = 0; slot < ResultSlotCount; ++slot) {
        const auto k = static_cast<std::size_t>(slot);
        EXPECT_EQ(p.results->resultSlots[k].text, direct->resultSlots[k].text) << slot;
    }
    EXPECT_EQ(p.results->resultSlots[84].text, "P1");

    // Hours selection 1 on the fan hides the days-and-weeks row.
    h.w.system(1).SetHoursSelection(1);
    const OverviewSelection f = h.click(QStringLiteral("F"));
    EXPECT_EQ(f.editorApplicationType, Fan);
    EXPECT_FALSE(f.minimumHeadVisible) << "pumps only";
    EXPECT_TRUE(f.flowControlVisible);
    EXPECT_FALSE(f.daysAndWeeksVisible) << "hours given per year";

    const OverviewSelection t = h.click(QStringLiteral("T"));
    EXPECT_EQ(t.editorApplicationType, Tower);
    EXPECT_FALSE(t.flowControlVisible) << "fans and pumps only";
}

// A system that cannot be brought up to date leaves the result labels as they are.
TEST_F(SystemsTreeSelection, UsesTheResultsRefresherItIsGiven) {
    std::vector<int> asked;
    // The refresher records each index it is asked for. Returning nullopt leaves the results
    // empty, while P2 (4) still becomes current.
    h.tree.setResultsRefresher([&asked](int i) -> std::optional<ResultTexts> {
        asked.push_back(i);
        return std::nullopt;
    });
    const OverviewSelection s = h.click(QStringLiteral("P2"));
    EXPECT_EQ(asked, std::vector<int>{4});
    EXPECT_FALSE(s.results);
    EXPECT_EQ(s.currentSystem, 4);
    h.click(QStringLiteral("Pump Systems"));
    EXPECT_EQ(asked.size(), 1u) << "a category refreshes no system";
}

// Selecting the pump category sets the editor's type to Pump, so Add System starts a pump.
TEST_F(SystemsTreeSelection, CategoryShowsItsTypesAggregate) {
    const OverviewSelection s = h.click(QStringLiteral("Pump Systems"));
    EXPECT_EQ(s.editorApplicationType, Pump);
    EXPECT_EQ(s.aggregateCaption, "Pump Systems:");
    EXPECT_EQ(s.numberOfSystems, "2");
    // 20 + 15.5 = 35.5 for the two pumps, shown in HP until SetPowerInKw(true) below.
    EXPECT_EQ(s.totalPower, "35.5 HP");
    EXPECT_FALSE(s.results);

    const OverviewSelection f = h.click(QStringLiteral("Fan Systems"));
    EXPECT_EQ(f.aggregateCaption, "Fan Systems:");
    EXPECT_EQ(f.numberOfSystems, "1");
    EXPECT_EQ(f.totalPower, "7.5 HP");

    // Counted by the records' types: the tower turned fan counts before its node moves.
    h.w.system(3).SetApplicationType(Fan);
    h.w.project.SetPowerInKw(true);
    h.w.system(1).SetMotorPowerKw(1000);
    h.w.system(3).SetMotorPowerKw(500);
    // Record 3 counts as a fan now, though its node is still under Tower. That gives a count of 2
    // and 1000 + 500 shown as "1,500 kW", with a thousands separator.
    const OverviewSelection kw = h.click(QStringLiteral("Fan Systems"));
    EXPECT_EQ(kw.numberOfSystems, "2");
    EXPECT_EQ(kw.totalPower, "1,500 kW");
}

TEST_F(SystemsTreeSelection, DefinedSystemsListsTheNodesInTreeOrder) {
    const OverviewSelection s = h.click(QStringLiteral("P2"));
    ASSERT_TRUE(s.definedSystems.visible());
    QStringList texts;
    QList<int> codes;
    for (const CodeItem& item : s.definedSystems.items) {
        texts << item.text;
        codes << item.code;
    }
    // Rows follow the tree: F (1), then pumps P1 (2) and P2 (4), then tower T (3), so P2 is row 2.
    EXPECT_EQ(texts, (QStringList{"F", "P1", "P2", "T"}));
    EXPECT_EQ(codes, (QList<int>{1, 2, 4, 3}));
    EXPECT_EQ(s.definedSystems.selectedRow, 2);

    EXPECT_EQ(h.click(QStringLiteral("Pump Systems")).definedSystems.selectedRow, 0)
        << "the first item when no system is selected";

    // Choosing index 3 selects T's node, makes it current and marks row 3.
    const OverviewSelection chosen = h.tree.chooseDefinedSystem(3, OverviewTab::Navigation);
    EXPECT_EQ(chosen.currentSystem, 3);
    EXPECT_EQ(h.control.text(h.control.selected()), "T");
    EXPECT_EQ(chosen.definedSystems.selectedRow, 3);
}

class SystemsTreeWithoutDutyCycle : public SystemsTreeSelection {
protected:
    SystemsTreeWithoutDutyCycle()
        : SystemsTreeSelection(fullSwitches({FeatureSwitch::DutyCycle})) {}
};

TEST_F(SystemsTreeWithoutDutyCycle, OnlyTheMainDataTab) {
    // With DutyCycle switched off, an active DutyCycleData tab falls back to MainSystemData and no
    // extra tab is offered.
    const OverviewSelection s = h.click(QStringLiteral("P1"), OverviewTab::DutyCycleData);
    EXPECT_EQ(s.activeTab, OverviewTab::MainSystemData);
    EXPECT_TRUE(s.extraTabs.empty());
}

// The shipped variant has no minimum-head row at all.
TEST(SystemsTreeStandard, PumpShowsNoMinimumHead) {
    // Flow control still shows, and the duty-cycle tab is listed as the one extra tab.
    Harness h(standardSwitches());
    h.add("P", Pump);
    h.rebuild();
    const OverviewSelection s = h.click(QStringLiteral("P"));
    EXPECT_FALSE(s.minimumHeadVisible);
    EXPECT_TRUE(s.flowControlVisible);
    EXPECT_EQ(s.extraTabs, TQfnVisibleTabs{OverviewTab::DutyCycleData});
}

} // namespace
