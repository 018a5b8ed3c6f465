/*
 * Drives the project's systems tree and works out what the overview shows for it. buildTree lays
 * out the root and one category per offered application type, and records each type's category in
 * mCategoryOfType. Each system node carries the address of its system record, so systemIndices
 * maps a node back to its index 1..systemCount, and lookups, updates and removals find a node by
 * record address rather than by position. After each change the window calls handleSelection. It
 * reads the selected node and fills an OverviewSelection with tabs, the current system, aggregate
 * or per-system texts and the Defined Systems list. orderList reads the nodes in tree order;
 * openedProjectOrder builds the same tree on a headless control to get that order.
 */
#include "SystemsTreeController.h"

#include "HeadlessTreeControl.h"
#include "ResultFormats.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <algorithm>
#include <cmath>

namespace {

using Project = TQfnEnergyProjectAnalysis;

// The HoursSelection value for which fillSystem hides the days and weeks rows; any other value
// shows them.
constexpr int HoursPerYearSelection = 1;

struct TabNames {
    const char* name;
    const char* caption;
};
// Indexed by the numeric value of OverviewTab, so the rows must stay in enum order 0..3. The
// aggregate tab's caption is empty here because it comes from OverviewSelection::aggregateCaption
// instead.
constexpr std::array<TabNames, OverviewTabCount> TabTable{{
    {"ttsNavigation", "Navigation: "},
    {"ttsMainSystemData", "Main System Data: "},
    {"ttsDutyCycleData", "Duty Cycle Data: "},
    {"ttsApplTypeAggr", ""},
}};

// No range check: tab must be one of the four enumerators, or the index runs past TabTable.
const TabNames& tabNames(OverviewTab tab) {
    return TabTable[static_cast<std::size_t>(tab)];
}

// Types 0..ApplicationCount-1. Out-of-range types get no category in buildTree and map to -1 in
// categoryOfApplication.
bool validType(int applicationType) {
    return applicationType >= 0 && applicationType < Project::ApplicationCount;
}

} // namespace

QString overviewTabName(OverviewTab tab) {
    return QString::fromLatin1(tabNames(tab).name);
}

QString overviewTabCaption(OverviewTab tab) {
    return QString::fromLatin1(tabNames(tab).caption);
}

QString treeRootText(const QString& projectName) {
    return projectName.isEmpty() ? NoProjectNameText : projectName;
}

// The active tab is visible, and so is any tab listed in extraTabs.
bool OverviewSelection::tabVisible(OverviewTab tab) const {
    return tab == activeTab ||
           std::find(extraTabs.begin(), extraTabs.end(), tab) != extraTabs.end();
}

// Example with treeOrder {3, 1, 3, 9} and systemCount 4: 3 and 1 are taken, the second 3 is a
// duplicate and 9 is out of range. The index pass then adds 2 and 4, giving {3, 1, 2, 4}.
std::vector<int> completedOrder(const std::vector<int>& treeOrder, int systemCount) {
    const int count = std::clamp(systemCount, 0, Project::MaxSystems);
    // Flags are indexed by system number 1..count; slot 0 is never used.
    std::vector<bool> named(static_cast<std::size_t>(count) + 1, false);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(count));
    // Rejects numbers outside 1..count and numbers already taken, so each system appears exactly
    // once.
    const auto take = [&](int i) {
        if (i >= 1 && i <= count && !named[static_cast<std::size_t>(i)]) {
            named[static_cast<std::size_t>(i)] = true;
            order.push_back(i);
        }
    };
    for (const int i : treeOrder) {
        take(i);
    }
    // The second pass appends every system the tree order did not name, in index order.
    for (int i = 1; i <= count; ++i) {
        take(i);
    }
    return order;
}

SystemsTreeController::SystemsTreeController(TreeViewControl& control,
                                             const SystemsTreeContext& context)
    : mControl(control), mContext(context), mView(std::make_unique<TQfnTreeView>()) {
    // The default refresher uses result method 3 and reads the context at call time. It captures
    // this, so it calls into the current object.
    mRefresher = [this](int i) {
        return refreshResults(mContext.project, i, 3, mContext.preferences, mContext.switches);
    };
}

void SystemsTreeController::setResultsRefresher(ResultsRefresher refresher) {
    mRefresher = std::move(refresher);
}

// The name is stored so that the next buildTree uses it for the root. The root of the current view
// is updated as well.
void SystemsTreeController::setProjectName(const QString& projectName) {
    mProjectName = projectName;
    TQfnTreeViewSettings settings;
    settings.rootImageIndex = TreeImage::Root;
    settings.rootSelectedImageIndex = TreeImage::Root;
    settings.rootText = treeRootText(projectName);
    mView->UpdateRoot(settings);
}

// Checks against the current, possibly just lowered, count. deleteNodeOfSystem and repointNode
// call project.System directly so they can still reach records past it.
const TQfnEnergySystemAnalysis* SystemsTreeController::system(int i) const {
    if (i < 1 || i > mContext.systemCount) {
        return nullptr;
    }
    return mContext.project.System(i);
}

std::unordered_map<const TQfnEnergySystemAnalysis*, int>
SystemsTreeController::systemIndices() const {
    std::unordered_map<const TQfnEnergySystemAnalysis*, int> indices;
    const int count = std::clamp(mContext.systemCount, 0, Project::MaxSystems);
    indices.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        indices.emplace(mContext.project.System(i), i);
    }
    return indices;
}

int SystemsTreeController::categoryOfApplication(int applicationType) const {
    // -1 for an invalid type and for a valid type that the last buildTree did not offer.
    return validType(applicationType) ? mCategoryOfType[static_cast<std::size_t>(applicationType)]
                                      : -1;
}

// Linear reverse lookup. buildTree gives each category to at most one type, so the first match is
// the only one. Negative categories, which include the unset -1 slots, are rejected up front.
std::optional<int> SystemsTreeController::applicationOfCategory(int category) const {
    if (category < 0) {
        return std::nullopt;
    }
    const auto found = std::find(mCategoryOfType.begin(), mCategoryOfType.end(), category);
    if (found == mCategoryOfType.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - mCategoryOfType.begin());
}

bool SystemsTreeController::buildTree() {
    TQfnTreeViewSettings settings;
    settings.rootImageIndex = TreeImage::Root;
    settings.rootSelectedImageIndex = TreeImage::Root;
    settings.rootText = treeRootText(mProjectName);
    // Reset first, so that a type no longer offered loses its category from the previous build.
    mCategoryOfType.fill(-1);
    // With no systems, the only category is the placeholder. Every type stays at -1, so no system
    // node can be placed under it.
    if (mContext.systemCount <= 0) {
        settings.categories.push_back(
            {TreeImage::FanCategory, TreeImage::FanCategory, NoSystemsCategoryText});
    } else {
        // The offered types, in list order, each with its category.
        for (const CodeItem& type : applicationTypeItems(mContext.switches)) {
            if (!validType(type.code)) {
                continue;
            }
            // The category number is the type's position among the accepted types. If codes 0 and
            // 2 are offered, code 0 gets category 0 and code 2 gets category 1.
            mCategoryOfType[static_cast<std::size_t>(type.code)] =
                static_cast<int>(settings.categories.size());
            // The image follows the type code, not the category position: code 2 gets image 3 even
            // when it is category 1.
            const int image = TreeImage::FanCategory + type.code;
            settings.categories.push_back({image, image, type.text + QStringLiteral(" Systems")});
        }
    }
    // A rebuild replaces the object, so nothing of the old tree (drag, iteration) survives.
    mView = std::make_unique<TQfnTreeView>();
    // Create clears the control and repopulates it. It returns false on an empty root text or a
    // failed insert.
    return mView->Create(settings, &mControl);
}

OverviewSelection SystemsTreeController::rebuildWithAllSystems(OverviewTab activeTab) {
    // On a failed build, nodeSelected stays false and the window changes nothing.
    if (!buildTree()) {
        return {};
    }
    const int count = std::clamp(mContext.systemCount, 0, Project::MaxSystems);
    for (int i = 1; i <= count; ++i) {
        if (system(i) != nullptr) {
            // Only the node of the last index is created selected. If that system has no category,
            // its node is not added, and the root that Create selected stays the selection.
            mView->AddSystemNode(nodeOfSystem(i, i == count));
        }
    }
    return handleSelection(activeTab);
}

TQfnTreeNode SystemsTreeController::nodeOfSystem(int i, bool selected) const {
    TQfnTreeNode node;
    const TQfnEnergySystemAnalysis* s = system(i);
    // An out-of-range index yields a default node, which AddSystemNode rejects.
    if (s == nullptr) {
        return node;
    }
    // A type without a category gives -1 here, and AddSystemNode then refuses the node.
    node.category = categoryOfApplication(s->ApplicationType());
    node.data = s;
    node.imageIndex = TreeImage::System;
    node.selectedImageIndex = TreeImage::System;
    node.selected = selected;
    node.text = systemTreeText(QString::fromStdString(s->SystemName()), i);
    return node;
}

bool SystemsTreeController::addNodeForSystem(int i) {
    const TQfnEnergySystemAnalysis* s = system(i);
    if (s == nullptr) {
        return false;
    }
    // Find also sets the view's iteration cursor, which UpdateIterationNode acts on. The node's
    // current selection is passed through, so a refresh keeps it selected or unselected.
    if (const std::optional<TQfnTreeNode> node = mView->Find(s)) {
        return mView->UpdateIterationNode(nodeOfSystem(i, node->selected));
    }
    return mView->AddSystemNode(nodeOfSystem(i, false));
}

bool SystemsTreeController::refreshNodeOfSystem(int i) {
    // Adding and refreshing share one path: an existing node is updated, or moved to a new
    // category if its type changed, and a missing one is added.
    return addNodeForSystem(i);
}

bool SystemsTreeController::deleteNodeOfSystem(int i) {
    // The chain short-circuits, so DeleteIterationNode runs only when Find has just set the cursor
    // to this record's node.
    const TQfnEnergySystemAnalysis* s = mContext.project.System(i);
    return s != nullptr && mView->Find(s) && mView->DeleteIterationNode();
}

bool SystemsTreeController::repointNode(int from, int to) {
    const TQfnEnergySystemAnalysis* source = mContext.project.System(from);
    const TQfnEnergySystemAnalysis* target = mContext.project.System(to);
    if (source == nullptr || target == nullptr) {
        return false;
    }
    std::optional<TQfnTreeNode> node = mView->Find(source);
    if (!node) {
        return false;
    }
    // Category, images and selection come from the snapshot, so UpdateIterationNode changes the
    // node in place. Only its data pointer and text change.
    node->data = target;
    node->text = systemTreeText(QString::fromStdString(target->SystemName()), to);
    return mView->UpdateIterationNode(*node);
}

bool SystemsTreeController::selectNodeOfSystem(int i) {
    const TQfnEnergySystemAnalysis* s = system(i);
    if (s == nullptr) {
        return false;
    }
    const std::optional<TQfnTreeNode> node = mView->Find(s);
    if (!node) {
        return false;
    }
    // Selects through the control alone; the caller runs handleSelection to update the overview.
    mControl.select(node->item);
    return true;
}

OverviewSelection SystemsTreeController::systemRemoved(int removed, int currentSystem,
                                                       OverviewTab activeTab) {
    // The count has already been lowered, so the list held one more system before the removal.
    const int previousCount = mContext.systemCount + 1;
    if (removed >= 1 && removed <= previousCount && previousCount <= Project::MaxSystems) {
        deleteNodeOfSystem(removed);
        // Ascending order: the removed record's node is gone before the node of removed+1 is
        // pointed at it, and so on, so each record has at most one node when Find looks it up.
        // Example: with four systems and system 2 removed, node 2 is deleted, then 3 is repointed
        // to 2 and 4 to 3.
        for (int b = removed + 1; b <= previousCount; ++b) {
            repointNode(b, b - 1);
        }
    }
    // With no systems left, the tree is rebuilt so that the "No Systems Defined" placeholder
    // replaces the type categories.
    if (mContext.systemCount <= 0) {
        return rebuildWithAllSystems(activeTab);
    }
    selectNodeOfSystem(currentSystem);
    return handleSelection(activeTab);
}

std::vector<int> SystemsTreeController::openedProjectOrder(const SystemsTreeContext& context,
                                                           bool multiSystem) {
    // A throwaway controller on a control with no window. Its refresher never runs because
    // handleSelection is not called.
    HeadlessTreeControl control;
    SystemsTreeController tree(control, context);
    tree.setMultiSystem(multiSystem);
    // The nodes as rebuildWithAllSystems adds them; nothing is selected or refreshed.
    if (tree.buildTree()) {
        const int count = std::clamp(context.systemCount, 0, Project::MaxSystems);
        for (int i = 1; i <= count; ++i) {
            if (tree.system(i) != nullptr) {
                tree.mView->AddSystemNode(tree.nodeOfSystem(i, false));
            }
        }
    }
    return tree.orderList();
}

std::vector<int> SystemsTreeController::orderList() const {
    // A single-system project gives {1}, or {} when the project has no systems, whatever the tree
    // holds.
    if (!mMultiSystem) {
        return mContext.systemCount >= 1 ? std::vector<int>{1} : std::vector<int>{};
    }
    const auto indices = systemIndices();
    std::vector<int> treeOrder;
    // Category order, then child order within each category. Nodes whose data is not a current
    // record are dropped, and completedOrder appends the systems that have no node.
    for (const TQfnTreeNode& node : mView->SystemNodes()) {
        const auto found = indices.find(node.data);
        if (found != indices.end()) {
            treeOrder.push_back(found->second);
        }
    }
    return completedOrder(treeOrder, mContext.systemCount);
}

DefinedSystemsList SystemsTreeController::definedSystems() const {
    DefinedSystemsList list;
    if (mContext.systemCount <= 0) {
        return list;
    }
    const auto indices = systemIndices();
    for (const TQfnTreeNode& node : mView->SystemNodes()) {
        const auto found = indices.find(node.data);
        if (found == indices.end()) {
            continue;
        }
        // Records the row of the selected system node, if any.
        if (node.selected) {
            list.selectedRow = static_cast<int>(list.items.size());
        }
        list.items.append({node.text, found->second});
    }
    // If no system node is selected, for example when the root or a category is, the first row is
    // preselected.
    if (list.selectedRow < 0 && !list.items.isEmpty()) {
        list.selectedRow = 0;
    }
    return list;
}

void SystemsTreeController::fillAggregate(OverviewSelection& out, int applicationType) const {
    int number = 0;
    double power = 0;
    const bool powerInKw = mContext.project.PowerInKw();
    // Every record 1..count is dereferenced without a null check, unlike system().
    for (int i = 1; i <= std::clamp(mContext.systemCount, 0, Project::MaxSystems); ++i) {
        const TQfnEnergySystemAnalysis& s = *mContext.project.System(i);
        if (s.ApplicationType() == applicationType) {
            ++number;
            power += s.MotorPowerInProjectUnit(powerInKw);
        }
    }
    const std::optional<QString> type =
        codeItemText(applicationTypeItems(mContext.switches), applicationType);
    // A type missing from the offered list gives the caption " Systems:" with no type text.
    out.aggregateCaption = type.value_or(QString()) + QStringLiteral(" Systems:");
    out.numberOfSystems = numberText(number, 0);
    // Decimals only when the sum has a fraction.
    out.totalPower = numberText(power, std::trunc(power) != power ? 1 : 0) +
                     (powerInKw ? QStringLiteral(" kW") : QStringLiteral(" HP"));
}

void SystemsTreeController::fillSystem(OverviewSelection& out, int systemIndex) {
    const TQfnEnergySystemAnalysis& s = *mContext.project.System(systemIndex);
    const int type = s.ApplicationType();
    const FeatureSwitches& switches = mContext.switches;
    // The minimum head row shows only for pumps, and only if its switch is on. Flow control needs
    // the FlowType switch and a fan or pump. Fixed pressure ignores switches.
    out.minimumHeadVisible =
        !switches.IsSwitchOff(FeatureSwitch::MinimumHead) && type == ApplicationPump;
    out.flowControlVisible = !switches.IsSwitchOff(FeatureSwitch::FlowType) &&
                             (type == ApplicationFan || type == ApplicationPump);
    out.fixedPressureVisible = type == ApplicationFan || type == ApplicationPump;
    out.fixedPressure = numberText(s.FixedPressureShare(), 1) + QStringLiteral(" %");
    out.daysAndWeeksVisible = s.HoursSelection() != HoursPerYearSelection;
    // An empty refresher, for example one set through setResultsRefresher with no target, yields
    // no results, so the result labels keep their texts.
    out.results = mRefresher ? mRefresher(systemIndex) : std::nullopt;
}

OverviewSelection SystemsTreeController::handleSelection(OverviewTab activeTab) {
    OverviewSelection out;
    const std::optional<TQfnTreeNode> node = mView->SelectedNode();
    // Nothing selected: a default OverviewSelection with currentSystem -1.
    if (!node) {
        return out;
    }
    out.nodeSelected = true;
    // Navigation stays for the root, the placeholder category and a node whose record is no longer
    // in 1..count.
    out.activeTab = OverviewTab::Navigation;
    const bool hasSystems = mContext.systemCount > 0;
    const std::optional<int> categoryType = applicationOfCategory(node->category);

    if (node->data != nullptr) {
        const auto indices = systemIndices();
        const auto found = indices.find(node->data);
        if (found != indices.end()) {
            // With the DutyCycle switch on, a caller already on the duty cycle tab stays there,
            // with main data as the extra tab. Otherwise main data is active, with duty cycle as
            // an extra tab. With the switch off, only main data shows.
            const bool dutyCycleTab = !mContext.switches.IsSwitchOff(FeatureSwitch::DutyCycle);
            if (dutyCycleTab && activeTab == OverviewTab::DutyCycleData) {
                out.activeTab = OverviewTab::DutyCycleData;
                out.extraTabs = {OverviewTab::MainSystemData};
            } else {
                out.activeTab = OverviewTab::MainSystemData;
                if (dutyCycleTab) {
                    out.extraTabs = {OverviewTab::DutyCycleData};
                }
            }
            out.currentSystem = found->second;
            fillSystem(out, found->second);
            // The editor's type is set only if the node's category maps back to an offered type.
            if (categoryType) {
                out.editorApplicationType = categoryType;
            }
        }
    } else if (node->item != mView->CategoryNode(node->category)) {
        // The root: navigation only.
    } else if (hasSystems && categoryType) {
        out.activeTab = OverviewTab::ApplTypeAggr;
        out.editorApplicationType = categoryType;
        fillAggregate(out, *categoryType);
    }
    // The Defined Systems list is attached whenever any node is selected.
    out.definedSystems = definedSystems();
    return out;
}

OverviewSelection SystemsTreeController::chooseDefinedSystem(int systemIndex,
                                                             OverviewTab activeTab) {
    // If the system has no node, nothing is selected anew, and the selection that was already
    // there is handled.
    selectNodeOfSystem(systemIndex);
    return handleSelection(activeTab);
}

bool SystemsTreeController::collapsing(TreeItem item) const {
    return mView->Collapsing(item);
}

bool SystemsTreeController::startDrag(bool leftButton, TreeItem item) {
    return mView->MouseDown(leftButton, item);
}

bool SystemsTreeController::acceptDrag(bool sourceIsTree, TreeItem target) const {
    return mView->DragOver(sourceIsTree, target);
}

std::optional<OverviewSelection> SystemsTreeController::drop(TreeItem target,
                                                             OverviewTab activeTab) {
    // A refused or failed drop leaves the tree as it was, and the overview is not recomputed.
    if (!mView->DragDrop(target)) {
        return std::nullopt;
    }
    return handleSelection(activeTab);
}

void SystemsTreeController::cancelDrag() {
    mView->CancelDrag();
}
