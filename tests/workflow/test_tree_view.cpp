// TQfnTreeView over an in-memory control: building, adding, walking, finding, updating,
// the selected node, collapsing and the drag-and-drop rule.

#include "FakeTreeControl.h"
#include "ResultsTestSupport.h"
#include "TQfnEnergySystemAnalysis.h"
#include "TQfnTreeView.h"

#include <array>
#include <string_view>

using namespace resultstest;

namespace {

TQfnTreeViewSettings twoCategories() {
    TQfnTreeViewSettings s;
    s.rootText = QStringLiteral("Plant");
    s.rootImageIndex = 0;
    s.rootSelectedImageIndex = 0;
    s.categories = {{1, 1, QStringLiteral("Fan Systems")}, {2, 2, QStringLiteral("Pump Systems")}};
    return s;
}

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(view.Create(twoCategories(), &control)); }

    // Adds a system node with data systems[index].
    bool add(int category, const char* text, int index, bool selected = false) {
        TQfnTreeNode node;
        node.category = category;
        node.text = QString::fromLatin1(text);
        node.data = &systems[static_cast<std::size_t>(index)];
        node.imageIndex = 4;
        node.selectedImageIndex = 4;
        node.selected = selected;
        return view.AddSystemNode(node);
    }
    TreeItem item(const char* text) const { return control.find(QString::fromLatin1(text)); }
    QStringList walk() {
        QStringList texts;
        for (auto n = view.FirstSystem(); n; n = view.NextSystem()) {
            texts << n->text;
        }
        return texts;
    }
    // Presses on from, drags over to and drops there, as the window forwards the events.
    bool dragAndDrop(const char* from, const char* to) {
        if (!view.MouseDown(true, item(from))) {
            return false;
        }
        const bool accepted = view.DragOver(true, item(to));
        const bool moved = view.DragDrop(item(to));
        // Over itself a node may hover, but dropping there moves nothing.
        if (std::string_view(from) != to) {
            EXPECT_EQ(accepted, moved) << from << " onto " << to;
        }
        return moved;
    }

    FakeTreeControl control;
    TQfnTreeView view;
    std::array<TQfnEnergySystemAnalysis, 5> systems;
};

TEST(TreeViewCreate, RefusesAnEmptyRootTextOrNoControlAndStaysUnusable) {
    FakeTreeControl control;
    TQfnTreeViewSettings noText = twoCategories();
    noText.rootText.clear();
    for (const auto& [settings, withControl] :
         {std::pair{noText, true}, std::pair{twoCategories(), false}}) {
        TQfnTreeView view;
        EXPECT_FALSE(view.Create(settings, withControl ? &control : nullptr));
        EXPECT_EQ(view.State(), 0);
        TQfnTreeNode node;
        node.category = 0;
        node.text = QStringLiteral("A");
        EXPECT_FALSE(view.AddSystemNode(node));
        EXPECT_FALSE(view.FirstSystem());
        EXPECT_FALSE(view.SelectedNode());
        EXPECT_FALSE(view.UpdateRoot(twoCategories()));
    }
    EXPECT_TRUE(control.lines().isEmpty());
}

// A control that cannot make the second category leaves the object unusable.
TEST(TreeViewCreate, FailedCategoryLeavesStateZero) {
    FakeTreeControl control;
    control.itemsLeft = 2;
    TQfnTreeView view;
    EXPECT_FALSE(view.Create(twoCategories(), &control));
    EXPECT_EQ(view.State(), 0);
    EXPECT_EQ(control.suspended, 0) << "updates resumed after the failure";
}

TEST_F(TreeViewTest, CreateBuildsTheSelectedExpandedRootAndTheCategoriesAfresh) {
    EXPECT_EQ(view.State(), 2);
    EXPECT_EQ(control.lines(), (QStringList{"Plant *", "  Fan Systems", "  Pump Systems"}));
    const TreeItem root = control.firstTopLevel();
    EXPECT_TRUE(control.node(root)->expanded);
    EXPECT_EQ(control.imageIndex(view.CategoryNode(1)), 2);
    EXPECT_EQ(control.suspended, 0);

    // A second Create clears what was there.
    ASSERT_TRUE(add(0, "A", 0));
    TQfnTreeViewSettings one = twoCategories();
    one.categories.resize(1);
    ASSERT_TRUE(view.Create(one, &control));
    EXPECT_EQ(control.lines(), (QStringList{"Plant *", "  Fan Systems"}));
    EXPECT_FALSE(view.CategoryNode(1));
}

TEST_F(TreeViewTest, AddSystemNodeChecksTextAndCategory) {
    EXPECT_FALSE(add(-1, "A", 0));
    EXPECT_FALSE(add(2, "A", 0));
    EXPECT_FALSE(add(0, "", 0));
    EXPECT_FALSE(view.LastAddedNode());

    ASSERT_TRUE(add(1, "P", 1, true));
    const TreeItem p = view.LastAddedNode();
    EXPECT_EQ(control.text(p), "P");
    EXPECT_EQ(control.data(p), &systems[1]);
    EXPECT_EQ(control.imageIndex(p), 4);
    EXPECT_EQ(control.selected(), p);
    EXPECT_EQ(control.lines(),
              (QStringList{"Plant", "  Fan Systems", "  Pump Systems", "    P *"}));
}

TEST_F(TreeViewTest, WalksSystemsCategoryByCategorySkippingEmptyOnes) {
    EXPECT_FALSE(view.FirstSystem());
    ASSERT_TRUE(add(1, "P1", 0));
    ASSERT_TRUE(add(1, "P2", 1));
    EXPECT_EQ(walk(), (QStringList{"P1", "P2"}));
    ASSERT_TRUE(add(0, "F1", 2));
    const auto first = view.FirstSystem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->category, 0);
    EXPECT_EQ(walk(), (QStringList{"F1", "P1", "P2"}));
    EXPECT_FALSE(view.NextSystem()) << "the walk ended";

    std::vector<QString> texts;
    for (const TQfnTreeNode& n : view.SystemNodes()) {
        texts.push_back(n.text);
    }
    EXPECT_EQ(texts, (std::vector<QString>{"F1", "P1", "P2"}));
}

TEST_F(TreeViewTest, FindAndUpdateInPlaceOrMoveToAnotherCategory) {
    ASSERT_TRUE(add(0, "F1", 0));
    ASSERT_TRUE(add(0, "F2", 1));
    EXPECT_FALSE(view.Find(&systems[4]));
    EXPECT_FALSE(view.UpdateIterationNode({})) << "no iteration node yet";

    auto found = view.Find(&systems[1]);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, "F2");
    EXPECT_EQ(found->category, 0);
    TQfnTreeNode renamed = *found;
    renamed.text = QStringLiteral("F2 renamed");
    renamed.selected = true;
    ASSERT_TRUE(view.UpdateIterationNode(renamed));
    EXPECT_EQ(control.lines(), (QStringList{"Plant", "  Fan Systems", "    F1", "    F2 renamed *",
                                            "  Pump Systems"}));

    // A new category moves the node (with its selection) to the end of that category.
    TQfnTreeNode moved = renamed;
    moved.category = 1;
    moved.text = QStringLiteral("now a pump");
    ASSERT_TRUE(view.UpdateIterationNode(moved));
    EXPECT_EQ(control.lines(), (QStringList{"Plant", "  Fan Systems", "    F1", "  Pump Systems",
                                            "    now a pump *"}));
    EXPECT_EQ(view.Find(&systems[1])->category, 1);

    // A category out of range drops the node: its system has no node any more.
    TQfnTreeNode nowhere = moved;
    nowhere.category = -1;
    EXPECT_FALSE(view.UpdateIterationNode(nowhere));
    EXPECT_FALSE(view.Find(&systems[1]));

    ASSERT_TRUE(view.Find(&systems[0]));
    ASSERT_TRUE(view.DeleteIterationNode());
    EXPECT_FALSE(view.DeleteIterationNode()) << "the iteration node is gone";
    EXPECT_EQ(control.lines(), (QStringList{"Plant", "  Fan Systems", "  Pump Systems"}));
}

TEST_F(TreeViewTest, SelectedNodeAndCategoryOfNode) {
    ASSERT_TRUE(add(1, "P1", 0));
    const TreeItem root = control.firstTopLevel();
    const TreeItem pumps = view.CategoryNode(1);
    const TreeItem p1 = item("P1");

    struct Case {
        TreeItem item;
        int selectedCategory;
        int systemsOnly;
        int any;
    };
    for (const Case& c : {Case{root, -1, -1, -1}, Case{pumps, 1, -1, 1}, Case{p1, 1, 1, 1}}) {
        control.select(c.item);
        const auto selected = view.SelectedNode();
        ASSERT_TRUE(selected);
        EXPECT_EQ(selected->item, c.item);
        EXPECT_EQ(selected->category, c.selectedCategory) << control.text(c.item).toStdString();
        EXPECT_EQ(view.CategoryOfNode(c.item, true), c.systemsOnly)
            << control.text(c.item).toStdString();
        EXPECT_EQ(view.CategoryOfNode(c.item, false), c.any) << control.text(c.item).toStdString();
    }
    control.select({});
    EXPECT_FALSE(view.SelectedNode());
}

TEST_F(TreeViewTest, UpdateRootAndCollapsing) {
    TQfnTreeViewSettings renamed = twoCategories();
    renamed.rootText = QStringLiteral("Renamed");
    ASSERT_TRUE(view.UpdateRoot(renamed));
    const TreeItem root = control.firstTopLevel();
    EXPECT_EQ(control.text(root), "Renamed");
    EXPECT_FALSE(view.Collapsing(root));
    EXPECT_TRUE(view.Collapsing(view.CategoryNode(0)));
}

// Inside a category a node moved up lands before the target, moved down after it; the
// moved node keeps its data and images, is selected, and the old node is gone.
TEST_F(TreeViewTest, DragAndDropReordersInsideACategory) {
    struct Case {
        const char* from;
        const char* to;
        QStringList pumps;
    };
    const std::vector<Case> cases{
        {"C", "A", {"C", "A", "B"}}, // up onto the first
        {"B", "A", {"B", "A", "C"}}, // up by one
        {"A", "B", {"B", "A", "C"}}, // down by one: after the target
        {"A", "C", {"B", "C", "A"}}, // down onto the last: appended
        {"B", "C", {"A", "C", "B"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(view.Create(twoCategories(), &control));
        ASSERT_TRUE(add(0, "F", 0));
        ASSERT_TRUE(add(1, "A", 1));
        ASSERT_TRUE(add(1, "B", 2));
        ASSERT_TRUE(add(1, "C", 3));
        const auto before = view.Find(&systems[static_cast<std::size_t>(c.from[0] - 'A' + 1)]);
        ASSERT_TRUE(before);

        ASSERT_TRUE(dragAndDrop(c.from, c.to)) << c.from << " onto " << c.to;
        EXPECT_EQ(control.childTexts(view.CategoryNode(1)), c.pumps) << c.from << " onto " << c.to;
        const TreeItem moved = item(c.from);
        EXPECT_EQ(control.selected(), moved);
        EXPECT_EQ(control.data(moved), before->data);
        EXPECT_EQ(control.imageIndex(moved), 4);
        EXPECT_EQ(control.selectedImageIndex(moved), 4);
        EXPECT_EQ(control.childTexts(view.CategoryNode(0)), QStringList{"F"});
    }
}

// The next node after the last fan is the pump category: the fan is appended to its own.
TEST_F(TreeViewTest, MovingDownOntoTheLastOfACategoryFollowedByAnotherAppends) {
    ASSERT_TRUE(add(0, "F1", 0));
    ASSERT_TRUE(add(0, "F2", 1));
    ASSERT_TRUE(add(1, "P", 2));
    ASSERT_TRUE(dragAndDrop("F1", "F2"));
    EXPECT_EQ(control.lines(), (QStringList{"Plant", "  Fan Systems", "    F2", "    F1 *",
                                            "  Pump Systems", "    P"}));
}

TEST_F(TreeViewTest, DragAndDropRefusesEverythingOutsideTheDraggedNodesCategory) {
    ASSERT_TRUE(add(0, "F", 0));
    ASSERT_TRUE(add(1, "A", 1));
    ASSERT_TRUE(add(1, "C", 2));
    const QStringList unchanged = control.lines();

    EXPECT_FALSE(dragAndDrop("A", "F")) << "a pump dropped on a fan";
    EXPECT_FALSE(dragAndDrop("F", "A")) << "a fan dropped on a pump";
    EXPECT_FALSE(dragAndDrop("A", "Pump Systems")) << "onto its own category";
    EXPECT_FALSE(dragAndDrop("A", "Plant"));
    EXPECT_FALSE(dragAndDrop("A", "A")) << "onto itself";
    EXPECT_EQ(control.lines(), unchanged);

    // Only a left press on a system node starts a drag.
    EXPECT_FALSE(view.MouseDown(false, item("A")));
    EXPECT_FALSE(view.DragOver(true, item("C")));
    EXPECT_FALSE(view.MouseDown(true, item("Pump Systems")));
    EXPECT_FALSE(view.MouseDown(true, item("Plant")));
    EXPECT_FALSE(view.DragDrop(item("C")));

    // A drag from elsewhere is refused; a cancelled drag leaves nothing to drop.
    ASSERT_TRUE(view.MouseDown(true, item("A")));
    EXPECT_FALSE(view.DragOver(false, item("C")));
    view.CancelDrag();
    EXPECT_FALSE(view.DragOver(true, item("C")));
    EXPECT_FALSE(view.DragDrop(item("C")));
    EXPECT_EQ(control.lines(), unchanged);

    // Each drop needs its own press.
    ASSERT_TRUE(dragAndDrop("C", "A"));
    EXPECT_FALSE(view.DragDrop(item("C")));
}

// The iteration node follows a dragged node, so an update after a drop reaches it.
TEST_F(TreeViewTest, IterationNodeFollowsTheDrop) {
    ASSERT_TRUE(add(1, "A", 1));
    ASSERT_TRUE(add(1, "C", 2));
    ASSERT_TRUE(view.Find(&systems[2]));
    ASSERT_TRUE(dragAndDrop("C", "A"));
    TQfnTreeNode renamed = *view.SelectedNode();
    renamed.text = QStringLiteral("C2");
    ASSERT_TRUE(view.UpdateIterationNode(renamed));
    EXPECT_EQ(control.childTexts(view.CategoryNode(1)), (QStringList{"C2", "A"}));
}

} // namespace
