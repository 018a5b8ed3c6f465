#pragma once
// The project overview of Step 3 in a multi-system project (pnlStp3_ProjMgmt): the systems
// tree on the left, the overview buttons, and the tabs (tpcSystems) that describe the
// selected node. The tree is a QTreeWidget driven by SystemsTreeController; the panel applies what
// a handled selection decides and reports it, so the window can give the editor the current system
// and the selected type.

#include "ChartDescription.h"
#include "ResultLabels.h"
#include "StylePictures.h"
#include "SystemsTreeController.h"

#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QChartView;
class QLabel;
class QMenu;
class QTabWidget;
class SystemsTreeWidget;

class ProjectOverviewPanel : public QWidget {
    Q_OBJECT
public:
    ProjectOverviewPanel(const SystemsTreeContext& context, QWidget* parent = nullptr);
    ~ProjectOverviewPanel() override;

    SystemsTreeController& tree() { return *mTree; }
    SystemsTreeWidget* treeWidget() const { return mTreeWidget; }
    OverviewTab activeTab() const;

    // Handles the selection of the tree and shows it; what the window calls after a click,
    // a drop, an add, an update or a rebuild.
    OverviewSelection handleSelection();
    // Tabs, aggregates, rows and result texts of a handled selection; emits selectionShown.
    void showSelection(const OverviewSelection& selection);
    // "N/A" in every result label of the overview (no system left).
    void clearResults();
    void setSystemCount(int count);
    // The duty-cycle chart of the "Duty Cycle Data" tab (chtDutyCycle): drawn at once
    // while the tab is in view, else when it comes into view, so selecting systems with
    // another tab shown costs no drawing. The view keeps its chart until the next one.
    void showDutyChart(const ChartDescription& chart);
    QChartView* dutyChartView() const { return mDutyChartView; }

signals:
    // The window gives the editor selection.currentSystem and the application type, and
    // Step 4 the "Defined Systems" list.
    void selectionShown(const OverviewSelection& selection);
    // A button or a context-menu item of the overview.
    void actionRequested(TreeAction action);
    // A double click on the tree: Edit System without the "Please select" message.
    void editByDoubleClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showTabs(const OverviewSelection& selection);
    void drawPendingDutyChart();

    std::unique_ptr<SystemsTreeController> mTree;
    SystemsTreeWidget* mTreeWidget = nullptr;
    QTabWidget* mTabs = nullptr; // tpcSystems
    QLabel* mAggregateCaption = nullptr;
    QLabel* mSystemCount = nullptr;
    QWidget* mMinimumHeadRow = nullptr;
    QWidget* mFlowControlRow = nullptr;
    QWidget* mFixedPressureRow = nullptr;
    QLabel* mFixedPressureValue = nullptr;
    std::array<QWidget*, 2> mDaysAndWeeks{};
    QChartView* mDutyChartView = nullptr;
    std::optional<ChartDescription> mPendingDutyChart;
    std::unique_ptr<ResultLabels> mLabels;
};

// The tree control of the systems tree: items carry their image indices and system; a
// move is a new item plus a removal, so Qt's own drag-and-drop move stays off.
class SystemsTreeWidget : public QTreeWidget, public TreeViewControl {
    Q_OBJECT
public:
    explicit SystemsTreeWidget(QWidget* parent = nullptr);

    // The tree that handles this control's events, and the tab a drop keeps active.
    void setSystemsTree(SystemsTreeController* tree, std::function<OverviewTab()> activeTab) {
        mTree = tree;
        mActiveTab = std::move(activeTab);
    }

    // What a drag does, also for the tests: a left press on a system node starts it, a
    // node of another parent refuses it, a drop moves the node.
    bool pressOn(QTreeWidgetItem* item, bool leftButton);
    bool canDropOn(QTreeWidgetItem* target, bool fromThisTree) const;
    std::optional<OverviewSelection> dropOn(QTreeWidgetItem* target);

    // TreeViewControl
    void beginUpdate() override;
    void endUpdate() override;
    void clear() override;
    TreeItem addTopLevel(const QString& text) override;
    TreeItem appendChild(TreeItem parent, const QString& text) override;
    TreeItem insertBefore(TreeItem sibling, const QString& text) override;
    void remove(TreeItem item) override;
    TreeItem firstTopLevel() const override;
    TreeItem parent(TreeItem item) const override;
    int childCount(TreeItem item) const override;
    TreeItem child(TreeItem item, int index) const override;
    QString text(TreeItem item) const override;
    void setText(TreeItem item, const QString& text) override;
    int imageIndex(TreeItem item) const override;
    int selectedImageIndex(TreeItem item) const override;
    void setImages(TreeItem item, int imageIndex, int selectedImageIndex) override;
    const TQfnEnergySystemAnalysis* data(TreeItem item) const override;
    void setData(TreeItem item, const TQfnEnergySystemAnalysis* data) override;
    TreeItem selected() const override;
    void select(TreeItem item) override;
    void expand(TreeItem item) override;

    static TreeItem handle(QTreeWidgetItem* item) { return TreeItem{item}; }
    static QTreeWidgetItem* itemOf(TreeItem item) {
        return static_cast<QTreeWidgetItem*>(item.handle);
    }

signals:
    void dropped(const OverviewSelection& selection);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The node pictures, made once each: a 250-system tree asks for them for every node.
    const QIcon& iconOf(int image);
    std::map<StylePicture, QIcon> mIcons;
    SystemsTreeController* mTree = nullptr;
    std::function<OverviewTab()> mActiveTab;
    QPoint mPressPosition;
    bool mDragArmed = false;
};
