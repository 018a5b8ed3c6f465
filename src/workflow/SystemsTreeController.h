#pragma once
// The systems tree as the project window uses it: builds the tree from the project, keeps
// the nodes in step with adds, updates, drags and removals, gives the order list the project
// file and the report follow, and decides what the overview shows for the selected node
// (tabs, current system, aggregates, the "Defined Systems" list). The window only applies
// the outcome to its controls.
//
// The window follows the editor's WindowUpdate (WizardNavigation) with these calls, then
// gives the editor the selection's current system (SystemEditor::setCurrentSystem):
//   rebuildTree:      rebuildWithAllSystems(activeTab)
//   buildTree:        buildTree()
//   addNode i:        addNodeForSystem(i); selectNodeOfSystem(i)
//   refreshNode i:    refreshNodeOfSystem(i)
//   deleteNode, repointNodes after a removal (the count already lowered):
//                     systemRemoved(removed, editor's current system, activeTab), or
//                     deleteNodeOfSystem(i), repointNode(old, new) for each pair, then
//                     selectNodeOfSystem(current)
//   handleSelection:  handleSelection(activeTab); also after a click on the tree
//   save and report:  orderList()
// The context menu and the buttons run the editor's operations (TreeAction); a double
// click is Edit System without the "Please select" message.

#include "CodeLists.h"
#include "FeatureSwitches.h"
#include "QfnEnergyUiHelper.h"
#include "TQfnTreeView.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TQfnEnergyProjectAnalysis;
class UserPreferences;

// The tabs of tpcSystems; the value is the tab's page index.
enum class OverviewTab { Navigation = 0, MainSystemData = 1, DutyCycleData = 2, ApplTypeAggr = 3 };
inline constexpr int OverviewTabCount = 4;
// Tabs to be visible besides the active one.
using TQfnVisibleTabs = std::vector<OverviewTab>;
// objectName of the tab sheet: "ttsNavigation", "ttsMainSystemData", ...
QString overviewTabName(OverviewTab tab);
// "Navigation: ", "Main System Data: ", "Duty Cycle Data: "; the aggregate tab's caption
// follows the selected category (OverviewSelection::aggregateCaption).
QString overviewTabCaption(OverviewTab tab);

// Image indices of the nodes (icons are the window's choice).
namespace TreeImage {
inline constexpr int Root = 0;
inline constexpr int FanCategory = 1; // also "No Systems Defined"
inline constexpr int PumpCategory = 2;
inline constexpr int CoolingTowerCategory = 3;
inline constexpr int System = 4;
} // namespace TreeImage

inline const QString NoSystemsCategoryText = QStringLiteral("No Systems Defined");
inline const QString NoProjectNameText = QStringLiteral("Project: <No Name>");
inline const QString DefinedSystemsHint = QStringLiteral("Select individual system");

// The root's text: the project name, or "Project: <No Name>".
QString treeRootText(const QString& projectName);

// What the tree's buttons, context menu and double click do; the window executes them.
enum class TreeAction { AddSystem, EditSystem, SystemCalculation, RemoveSystem, Print };
struct TreeMenuItem {
    const char* text;                 // empty for the separator
    std::optional<TreeAction> action; // none for the separator
};
// The context menu `ppmSystems`, in order.
inline const std::array<TreeMenuItem, 5> SystemsMenuItems{{
    {"&Add System", TreeAction::AddSystem},
    {"&Edit System", TreeAction::EditSystem},
    {"System Calculation", TreeAction::SystemCalculation},
    {"", std::nullopt},
    {"Remove System", TreeAction::RemoveSystem},
}};
// The overview's buttons, in order.
inline const std::array<TreeMenuItem, 5> OverviewButtons{{
    {"&Add System", TreeAction::AddSystem},
    {"&Edit System", TreeAction::EditSystem},
    {"&Remove System", TreeAction::RemoveSystem},
    {"&System Calculation", TreeAction::SystemCalculation},
    {"Print", TreeAction::Print},
}};

// The "Defined Systems" list (cboDefinedSystems) of the Step 4 overview.
struct DefinedSystemsList {
    CodeList items; // node texts in tree order; code = the system index
    int selectedRow = -1;
    bool visible() const { return !items.isEmpty(); }
};

// What the window shows after a selection was handled.
struct OverviewSelection {
    // False when no node is selected: the current system is -1 and nothing else changes.
    bool nodeSelected = false;
    int currentSystem = -1;
    OverviewTab activeTab = OverviewTab::Navigation;
    TQfnVisibleTabs extraTabs;
    bool tabVisible(OverviewTab tab) const;
    // Set the editor's application type (with its visibility) to this.
    std::optional<int> editorApplicationType;

    // A category with systems: the aggregate tab's caption ("Pump Systems:") and the texts
    // of result slots 0 ("Number of Systems:") and 1 ("Total Power:").
    QString aggregateCaption;
    QString numberOfSystems;
    QString totalPower;

    // A system: which overview rows show, and its refreshed result texts (none when the
    // system could not be brought up to date: the labels keep their texts).
    bool minimumHeadVisible = false;
    bool flowControlVisible = false;
    bool fixedPressureVisible = false; // fans and pumps
    QString fixedPressure;             // "40.0 %", "0.0 %" for the cube law
    bool daysAndWeeksVisible = false;
    std::optional<ResultTexts> results;

    DefinedSystemsList definedSystems;
};

// What the tree reads; the count by reference, as the project reads it.
struct SystemsTreeContext {
    TQfnEnergyProjectAnalysis& project;
    const int& systemCount;
    const UserPreferences& preferences;
    const FeatureSwitches& switches;
};

// Systems 1..systemCount as saved and reported: treeOrder's valid entries, each once, then
// every system not named yet in index order (systems whose type has no category). At most
// 250 entries.
std::vector<int> completedOrder(const std::vector<int>& treeOrder, int systemCount);

class SystemsTreeController {
public:
    // The texts of one system after a refresh; by default refreshResults with method 3.
    // The window may pass the editor's refresh, which first gives every system the Step 2
    // values.
    using ResultsRefresher = std::function<std::optional<ResultTexts>(int systemIndex)>;

    SystemsTreeController(TreeViewControl& control, const SystemsTreeContext& context);

    void setResultsRefresher(ResultsRefresher refresher);
    // A single-system project saves and reports system 1 alone.
    void setMultiSystem(bool multiSystem) { mMultiSystem = multiSystem; }
    // Keeps the name for the next build and updates the root text.
    void setProjectName(const QString& projectName);

    // Builds the tree without system nodes: the root and the categories of the offered
    // application types, or "No Systems Defined" while the project has no systems.
    bool buildTree();
    // Builds the tree and adds a node for every system; the last system's node is
    // selected, so it becomes the current system.
    OverviewSelection rebuildWithAllSystems(OverviewTab activeTab);

    // A node for system i under its type's category. False when the type has no category.
    // A system that has a node already keeps that one node, refreshed.
    bool addNodeForSystem(int i);
    // Text and category of system i's node after its record changed; moves the node to
    // its new category (keeping its selection), adds it when it had none.
    bool refreshNodeOfSystem(int i);
    // Nodes are found by the system record they point at, so these take any record
    // 1..250, also one just beyond a lowered count.
    bool deleteNodeOfSystem(int i);
    // Points the node of system `from` at system `to` (its data moved there on a removal)
    // and renames an unnamed system's node after its new index.
    bool repointNode(int from, int to);
    bool selectNodeOfSystem(int i);
    // After system `removed` was removed: the systems behind it have moved down one place
    // and the count is already the new one. Drops the removed system's node, re-points the
    // nodes behind it, then rebuilds (no system left) or selects currentSystem's node.
    OverviewSelection systemRemoved(int removed, int currentSystem, OverviewTab activeTab);

    // The systems in tree order: [1] in a single-system project, else the tree order
    // completed by completedOrder. The project file writer and the report take it as is.
    std::vector<int> orderList() const;
    // The order list of the tree the project window builds for a project it opens, worked
    // out without a window, so that the command line reports in the window's order.
    static std::vector<int> openedProjectOrder(const SystemsTreeContext& context, bool multiSystem);

    OverviewSelection handleSelection(OverviewTab activeTab);
    // A choice in "Defined Systems": selects that system's node and handles the selection.
    OverviewSelection chooseDefinedSystem(int systemIndex, OverviewTab activeTab);

    // Control events; see TQfnTreeView.
    bool collapsing(TreeItem item) const;
    bool startDrag(bool leftButton, TreeItem item);
    bool acceptDrag(bool sourceIsTree, TreeItem target) const;
    // The selection after a successful drop; none when nothing moved.
    std::optional<OverviewSelection> drop(TreeItem target, OverviewTab activeTab);
    void cancelDrag();

    // The category of an application type (-1 none) and the type of a category.
    int categoryOfApplication(int applicationType) const;
    std::optional<int> applicationOfCategory(int category) const;

    const TQfnTreeView& view() const { return *mView; }
    TQfnTreeView& view() { return *mView; }

private:
    const TQfnEnergySystemAnalysis* system(int i) const;
    std::unordered_map<const TQfnEnergySystemAnalysis*, int> systemIndices() const;
    TQfnTreeNode nodeOfSystem(int i, bool selected) const;
    DefinedSystemsList definedSystems() const;
    void fillAggregate(OverviewSelection& out, int applicationType) const;
    void fillSystem(OverviewSelection& out, int systemIndex);

    TreeViewControl& mControl;
    SystemsTreeContext mContext;
    ResultsRefresher mRefresher;
    bool mMultiSystem = true;
    QString mProjectName;
    std::unique_ptr<TQfnTreeView> mView;
    std::array<int, 3> mCategoryOfType{-1, -1, -1};
};
