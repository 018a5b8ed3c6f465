/*
 * Builds the Step 3 project overview: a systems tree with action buttons and a context menu on the
 * left, and four tabs on the right for navigation help, main system data, duty cycle data and
 * application-type totals. SystemsTreeWidget only draws items and reports mouse and drag events. A
 * SystemsTreeController owned by the panel decides on selections, drags, drops and collapsing, and
 * answers with an OverviewSelection; showSelection turns that into tab visibility and label texts.
 * The tree's changes made by the program run under signal blockers, so only user selections reach
 * handleSelection. The duty-cycle chart is held back until its tab is actually visible.
 */
#include "ProjectOverviewPanel.h"

#include "ChartDrawing.h"
#include "EditorVisibility.h"
#include "PanelParts.h"
#include "StylePictures.h"

#include <QApplication>
#include <QDrag>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Item data roles above Qt::UserRole: the node's image, its selected image, and the address of the
// system the item stands for.
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int SelectedImageRole = Qt::UserRole + 2;
constexpr int SystemRole = Qt::UserRole + 3;
// The drag payload is empty; the format only marks a drag as one this tree started.
const QString DragFormat = QStringLiteral("application/x-dovkel-system-node");

// The style's picture of each node kind; none for an unknown kind.
std::optional<StylePicture> nodePicture(int image) {
    switch (image) {
    case TreeImage::Root:
        return StylePicture::HardDrive;
    case TreeImage::FanCategory:
    case TreeImage::PumpCategory:
    case TreeImage::CoolingTowerCategory:
        return StylePicture::Folder;
    case TreeImage::System:
        return StylePicture::File;
    default:
        return std::nullopt;
    }
}

// The object name of each overview button; the empty string is reached only for a value outside
// the enum.
const char* buttonName(TreeAction action) {
    switch (action) {
    case TreeAction::AddSystem:
        return "btnStp3_ProjMgmt_AddSyst";
    case TreeAction::EditSystem:
        return "btnStp3_ProjMgmt_EditSyst";
    case TreeAction::RemoveSystem:
        return "btnStp3_ProjMgmt_RemoSyst";
    case TreeAction::SystemCalculation:
        return "btnStp3_ProjMgmt_SystCalc";
    case TreeAction::Print:
        return "btnStp3_ProjMgmt_Prnt";
    }
    return "";
}

// One caption and value label pair on the Main System Data tab; the pair starts hidden when
// switches.IsSwitchOff(featureSwitch) is true.
struct DataRow {
    const char* caption;
    const char* captionName;
    const char* valueName;
    int featureSwitch;
};
// The "Main System Data" tab, in order.
constexpr std::array<DataRow, 22> MainDataRows{{
    {"System Identification:", "lblStp3_ProjMgmt_SystIden", "lblStp3_ProjMgmt_SystIden_Valu",
     FeatureSwitch::None},
    {"Type:", "lblStp3_ProjMgmt_ApplType", "lblStp3_ProjMgmt_ApplType_Valu",
     FeatureSwitch::ApplicationType},
    {"Flow Control:", "lblStp3_ProjMgmt_FlowType", "lblStp3_ProjMgmt_FlowType_Valu",
     FeatureSwitch::FlowType},
    {"Min. Head:", "lblStp3_ProjMgmt_FlowMiniHead", "lblStp3_ProjMgmt_FlowMiniHead_Valu",
     FeatureSwitch::MinimumHead},
    {"Fixed Pressure:", "lblStp3_ProjMgmt_FixdPres", "lblStp3_ProjMgmt_FixdPres_Valu",
     FeatureSwitch::None},
    {"", "lblStp3_ProjMgmt_HorsPerDayOrYear", "lblStp3_ProjMgmt_HorsPerDayOrYear_Valu",
     FeatureSwitch::None},
    {"Days per Week:", "lblStp3_ProjMgmt_DaysPerWeek", "lblStp3_ProjMgmt_DaysPerWeek_Valu",
     FeatureSwitch::None},
    {"Weeks per Year:", "lblStp3_ProjMgmt_WeekPerYear", "lblStp3_ProjMgmt_WeekPerYear_Valu",
     FeatureSwitch::None},
    {"Power:", "lblStp3_ProjMgmt_MotrPowr", "lblStp3_ProjMgmt_MotrPowr_Valu", FeatureSwitch::None},
    {"Efficiency:", "lblStp3_ProjMgmt_MotrEffc", "lblStp3_ProjMgmt_MotrEffc_Valu",
     FeatureSwitch::None},
    {"Voltage:", "lblStp3_ProjMgmt_MotrVltg", "lblStp3_ProjMgmt_MotrVltg_Valu",
     FeatureSwitch::MotorVoltage},
    {"FLA:", "lblStp3_ProjMgmt_MotrFla", "lblStp3_ProjMgmt_MotrFla_Valu", FeatureSwitch::MotorFla},
    {"Times Rewound:", "lblStp3_ProjMgmt_MotrNumbOfTimeRwnd",
     "lblStp3_ProjMgmt_MotrNumbOfTimeRwnd_Valu", FeatureSwitch::TimesRewound},
    {"RPM:", "lblStp3_ProjMgmt_MotrRpm", "lblStp3_ProjMgmt_MotrRpm_Valu", FeatureSwitch::MotorRpm},
    {"Eff. Lost/Rewind:", "lblStp3_ProjMgmt_MotrEffcLostPerRwnd",
     "lblStp3_ProjMgmt_MotrEffcLostPerRwnd_Valu", FeatureSwitch::EfficiencyLostPerRewind},
    {":", "lblStp3_ProjMgmt_DrivMotrEffc", "lblStp3_ProjMgmt_DrivMotrEffc_Valu",
     FeatureSwitch::DriveMotorEfficiency},
    {"Drive Cost:", "lblStp3_ProjMgmt_DrivPric", "lblStp3_ProjMgmt_DrivPric_Valu",
     FeatureSwitch::None},
    {"Install Cost:", "lblStp3_ProjMgmt_DrivInstCost", "lblStp3_ProjMgmt_DrivInstCost_Valu",
     FeatureSwitch::None},
    {"Utility Rebate:", "lblStp3_ProjMgmt_UtilDmndChrgRebt",
     "lblStp3_ProjMgmt_UtilDmndChrgRebt_Valu", FeatureSwitch::DemandChargeRebate},
    {":", "lblStp3_ProjMgmt_MotrPric", "lblStp3_ProjMgmt_MotrPric_Valu", FeatureSwitch::MotorPrice},
    {"Utility Incentive:", "lblStp3_ProjMgmt_UtilMotrPowrRebt",
     "lblStp3_ProjMgmt_UtilMotrPowrRebt_Valu", FeatureSwitch::MotorPowerRebate},
    {"# Systems:", "lblStp3_ProjMgmt_NumbOfSyst", "lblStp3_ProjMgmt_NumbOfSyst_Valu",
     FeatureSwitch::NumberOfSystems},
}};

} // namespace

// The widgets are built first and wired afterwards; showTabs runs last, so the tab visibility
// matches an empty selection from the start.
ProjectOverviewPanel::ProjectOverviewPanel(const SystemsTreeContext& context, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pnlStp3_ProjMgmt"));
    const FeatureSwitches& switches = context.switches;

    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // The tree side gets stretch 2 against 3 for the tabs, so the tree takes two fifths of the
    // spare width.
    columns->addLayout(left, 2);

    mTreeWidget = new SystemsTreeWidget(this);
    mTreeWidget->setObjectName(QStringLiteral("tvwSystems"));
    mTreeWidget->setAccessibleName(QStringLiteral("Systems"));
    // The controller needs the widget, so it is created after it; the widget then gets the
    // controller back and a callback reading the current tab, which dropOn uses.
    mTree = std::make_unique<SystemsTreeController>(*mTreeWidget, context);
    mTreeWidget->setSystemsTree(mTree.get(), [this] { return activeTab(); });
    left->addWidget(mTreeWidget, 1);
    mSystemCount = makeLabel(QStringLiteral("lblStp3_ProjMgmt_SystCoun"), QString(), this);
    left->addWidget(mSystemCount);

    auto* buttons = new QGridLayout;
    // The buttons fill two columns row by row: index 0 goes to row 0, column 0, and index 3 goes
    // to row 1, column 1.
    for (std::size_t i = 0; i < OverviewButtons.size(); ++i) {
        const TreeMenuItem& item = OverviewButtons[i];
        auto* button = new QPushButton(QLatin1String(item.text), this);
        // Dereferencing item.action requires every OverviewButtons entry to carry an action; only
        // menu entries may leave it empty.
        button->setObjectName(QLatin1String(buttonName(*item.action)));
        button->setAutoDefault(false);
        const TreeAction action = *item.action;
        connect(button, &QPushButton::clicked, this,
                [this, action] { emit actionRequested(action); });
        buttons->addWidget(button, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    left->addLayout(buttons);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ppmSystems"));
    for (const TreeMenuItem& item : SystemsMenuItems) {
        // Menu entries without an action become separators.
        if (!item.action) {
            menu->addSeparator();
            continue;
        }
        const TreeAction action = *item.action;
        menu->addAction(QLatin1String(item.text), this,
                        [this, action] { emit actionRequested(action); });
    }
    mTreeWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped through the viewport, not
    // through the tree, before the menu pops up.
    connect(
        mTreeWidget, &QWidget::customContextMenuRequested, this,
        [this, menu](const QPoint& at) { menu->popup(mTreeWidget->viewport()->mapToGlobal(at)); });

    // The tabs.
    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("tpcSystems"));
    columns->addWidget(mTabs, 3);
    // Pages are added in OverviewTab order, so each tab's enum value is its index; widget(),
    // setTabVisible and activeTab all depend on that.
    for (int t = 0; t < OverviewTabCount; ++t) {
        const auto tab = static_cast<OverviewTab>(t);
        auto* page = new QWidget(mTabs);
        page->setObjectName(overviewTabName(tab));
        mTabs->addTab(page, overviewTabCaption(tab));
    }
    {
        QWidget* page = mTabs->widget(static_cast<int>(OverviewTab::Navigation));
        auto* layout = new QVBoxLayout(page);
        auto* text = new QLabel(
            QStringLiteral("Select a system in the tree to see its data, or a category to see "
                           "its totals. Use \"Add System\" to define a new system."),
            page);
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addStretch();
    }
    {
        QWidget* page = mTabs->widget(static_cast<int>(OverviewTab::MainSystemData));
        auto* layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        // Each row is its own panel, named by replacing lbl with pnl in the caption name, so
        // hiding the panel hides caption and value together.
        for (const DataRow& row : MainDataRows) {
            auto* panel = new QWidget(page);
            panel->setObjectName(QString::fromLatin1(row.captionName)
                                     .replace(QStringLiteral("lbl"), QStringLiteral("pnl")));
            auto* line = new QHBoxLayout(panel);
            line->setContentsMargins(0, 1, 0, 1);
            QLabel* caption =
                makeLabel(QLatin1String(row.captionName), QLatin1String(row.caption), panel);
            caption->setMinimumWidth(150);
            line->addWidget(caption);
            line->addWidget(makeLabel(QLatin1String(row.valueName), QStringLiteral("N/A"), panel),
                            1);
            panel->setVisible(!switches.IsSwitchOff(row.featureSwitch));
            layout->addWidget(panel);
            // The rows showSelection toggles are picked out by substrings of their value names;
            // showSelection dereferences these pointers, so MainDataRows must keep one row
            // matching each substring.
            const QString name = QLatin1String(row.valueName);
            if (name.contains(QStringLiteral("FlowMiniHead"))) {
                mMinimumHeadRow = panel;
            } else if (name.contains(QStringLiteral("FlowType"))) {
                mFlowControlRow = panel;
            } else if (name.contains(QStringLiteral("FixdPres"))) {
                mFixedPressureRow = panel;
                // The value label is looked up by object name inside the row panel that makeLabel
                // just filled.
                mFixedPressureValue = panel->findChild<QLabel*>(name);
                // The explanation sits on the same line as the fixed-pressure value and takes
                // twice the value's stretch.
                auto* note = makeLabel(QStringLiteral("lblStp3_ProjMgmt_FixdPresNote"),
                                       FixedPressureExplanation, panel);
                note->setWordWrap(true);
                line->addWidget(note, 2);
            } else if (name.contains(QStringLiteral("DaysPerWeek"))) {
                // Slot 0 is days per week and slot 1 is weeks per year; showSelection shows or
                // hides both together.
                mDaysAndWeeks[0] = panel;
            } else if (name.contains(QStringLiteral("WeekPerYear"))) {
                mDaysAndWeeks[1] = panel;
            }
        }
        layout->addStretch();
    }
    {
        QWidget* page = mTabs->widget(static_cast<int>(OverviewTab::DutyCycleData));
        auto* grid = new QGridLayout(page);
        struct Column {
            const char* heading;
            const char* part;
            int featureSwitch; // the column is left out when it is off
        };
        const std::array<Column, 4> dutyColumns{{
            {"Rate", "UtilAltrRate", FeatureSwitch::AlternateRate},
            {"Flow (%)", "FlowPerc", FeatureSwitch::None},
            {"Label", "FlowPercLabl", FeatureSwitch::FlowPercentLabel},
            {"Time (%)", "FlowTime", FeatureSwitch::None},
        }};
        for (int row = 1; row <= DutyCycleRowCount; ++row) {
            grid->addWidget(makeLabel(QStringLiteral("lblStp3_ProjMgmt_DutyCycl%1").arg(row),
                                      QString::number(row), page),
                            row, 0);
        }
        // Column c goes to grid column c + 1, after the row numbers. A column that is switched off
        // keeps its grid cells but stays hidden, so the other columns' positions do not move.
        for (std::size_t c = 0; c < dutyColumns.size(); ++c) {
            const Column& column = dutyColumns[c];
            const bool shown = !switches.IsSwitchOff(column.featureSwitch);
            const int at = static_cast<int>(c) + 1;
            auto* heading = new QLabel(QLatin1String(column.heading), page);
            heading->setVisible(shown);
            grid->addWidget(heading, 0, at);
            for (int row = 1; row <= DutyCycleRowCount; ++row) {
                // Value labels are named through dutyCycleRowLabelName, which is the same name
                // showSelection later finds them by.
                QLabel* label = makeLabel(dutyCycleRowLabelName(column.part, row), QString(), page);
                label->setVisible(shown);
                grid->addWidget(label, row, at);
            }
        }
        auto* chart = new QWidget(page);
        chart->setObjectName(QStringLiteral("chtDutyCycle"));
        chart->setMinimumHeight(160);
        // The chart view is placed inside the placeholder, and drawPendingDutyChart draws into it
        // later.
        mDutyChartView = addChartView(chart);
        // The chart spans all five grid columns below the last duty row; the row after it takes
        // the spare height.
        grid->addWidget(chart, DutyCycleRowCount + 1, 0, 1, 5);
        grid->setRowStretch(DutyCycleRowCount + 2, 1);
    }
    {
        QWidget* page = mTabs->widget(static_cast<int>(OverviewTab::ApplTypeAggr));
        auto* grid = new QGridLayout(page);
        mAggregateCaption = makeLabel(QStringLiteral("lblApplTypeAggr_Capt"), QString(), page);
        grid->addWidget(mAggregateCaption, 0, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Number of Systems:"), page), 1, 0);
        grid->addWidget(
            makeLabel(QStringLiteral("lblApplTypeAggr_NumbOfSyst_Valu"), QString(), page), 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Total Power:"), page), 2, 0);
        grid->addWidget(makeLabel(QStringLiteral("lblApplTypeAggr_TotlPowr_Valu"), QString(), page),
                        2, 1);
        grid->setRowStretch(3, 1);
        grid->setColumnStretch(1, 1);
    }
    // Created after every page is built; showSelection fills its slots 0 and 1 on the aggregate
    // tab and its full slot set for a system.
    mLabels = std::make_unique<ResultLabels>(this);

    // Keyboard and mouse selections of the user; the program's own selections are quiet.
    connect(mTreeWidget, &QTreeWidget::itemSelectionChanged, this, [this] { handleSelection(); });
    connect(mTreeWidget, &QTreeWidget::itemDoubleClicked, this,
            [this] { emit editByDoubleClick(); });
    // A collapse is kept only if the controller agrees; otherwise the item is expanded again right
    // after Qt collapsed it, so the node stays open.
    connect(mTreeWidget, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!mTree->collapsing(SystemsTreeWidget::handle(item))) {
            item->setExpanded(true);
        }
    });
    // A drop has already produced its selection, so it is shown directly and does not go through
    // the controller's handleSelection again.
    connect(mTreeWidget, &SystemsTreeWidget::dropped, this, &ProjectOverviewPanel::showSelection);
    // Switching tabs may draw a chart that arrived while its tab was hidden.
    connect(mTabs, &QTabWidget::currentChanged, this, [this] { drawPendingDutyChart(); });
    showTabs(OverviewSelection{});
}

ProjectOverviewPanel::~ProjectOverviewPanel() = default;

// With no current tab, currentIndex is -1; clamping it to 0 keeps the cast within the tab values.
OverviewTab ProjectOverviewPanel::activeTab() const {
    return static_cast<OverviewTab>(std::max(0, mTabs->currentIndex()));
}

// Asks the controller with the tab now shown, displays the answer, and hands it to the caller as
// well.
OverviewSelection ProjectOverviewPanel::handleSelection() {
    OverviewSelection selection = mTree->handleSelection(activeTab());
    showSelection(selection);
    return selection;
}

// The active tab is made visible and current before any other tab is hidden, so hiding the others
// cannot move the current index to some other tab.
void ProjectOverviewPanel::showTabs(const OverviewSelection& selection) {
    const int active = static_cast<int>(selection.activeTab);
    mTabs->setTabVisible(active, true);
    if (mTabs->currentIndex() != active) {
        mTabs->setCurrentIndex(active);
    }
    for (int t = 0; t < OverviewTabCount; ++t) {
        if (t != active) {
            mTabs->setTabVisible(t, selection.tabVisible(static_cast<OverviewTab>(t)));
        }
    }
}

// The aggregate texts change only on the ApplTypeAggr tab and the system rows only when
// currentSystem is above 0. Without results the value labels keep their previous texts.
// selectionShown is emitted last, once every label is set.
void ProjectOverviewPanel::showSelection(const OverviewSelection& selection) {
    showTabs(selection);
    if (selection.activeTab == OverviewTab::ApplTypeAggr) {
        mTabs->setTabText(static_cast<int>(OverviewTab::ApplTypeAggr), selection.aggregateCaption);
        mAggregateCaption->setText(selection.aggregateCaption);
        // On the aggregate tab, result slot 0 holds the number of systems and slot 1 the total
        // power.
        mLabels->showSlot(0, selection.numberOfSystems);
        mLabels->showSlot(1, selection.totalPower);
    }
    if (selection.currentSystem > 0) {
        mMinimumHeadRow->setVisible(selection.minimumHeadVisible);
        mFlowControlRow->setVisible(selection.flowControlVisible);
        mFixedPressureRow->setVisible(selection.fixedPressureVisible);
        mFixedPressureValue->setText(selection.fixedPressure);
        for (QWidget* row : mDaysAndWeeks) {
            row->setVisible(selection.daysAndWeeksVisible);
        }
        if (selection.results) {
            mLabels->show(selection.results->resultSlots);
            // Rows count from 1 but dutyCycle counts from 0, so row 1 reads element 0.
            for (int row = 1; row <= DutyCycleRowCount; ++row) {
                const DutyCycleRowTexts& texts =
                    selection.results->dutyCycle[static_cast<std::size_t>(row - 1)];
                const std::array<std::pair<const char*, const QString*>, 4> parts{{
                    {"UtilAltrRate", &texts.alternateRate},
                    {"FlowPerc", &texts.flowPercent},
                    {"FlowPercLabl", &texts.flowPercentLabel},
                    {"FlowTime", &texts.flowTime},
                }};
                for (const auto& [part, text] : parts) {
                    // Labels are found by name on every call; a name with no label is skipped.
                    if (auto* label = findChild<QLabel*>(dutyCycleRowLabelName(part, row))) {
                        label->setText(*text);
                    }
                }
            }
        }
    }
    emit selectionShown(selection);
}

// Only the latest chart is kept, so a newer one replaces an older one that was never drawn; it is
// drawn now if its tab is visible, otherwise on show or on a tab change.
void ProjectOverviewPanel::showDutyChart(const ChartDescription& chart) {
    mPendingDutyChart = chart;
    drawPendingDutyChart();
}

// The chart is drawn only while the panel is visible and the duty-cycle tab is current; resetting
// it afterwards makes each chart draw once.
void ProjectOverviewPanel::drawPendingDutyChart() {
    if (mPendingDutyChart && isVisible() &&
        mTabs->currentIndex() == static_cast<int>(OverviewTab::DutyCycleData)) {
        showChart(*mDutyChartView, *mPendingDutyChart);
        mPendingDutyChart.reset();
    }
}

// Runs the base handling first, then draws a chart that arrived while the panel was hidden.
void ProjectOverviewPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    drawPendingDutyChart();
}

void ProjectOverviewPanel::clearResults() {
    mLabels->show(clearedResultSlots());
}

// A count of 3 reads "Number of Systems: 3".
void ProjectOverviewPanel::setSystemCount(int count) {
    mSystemCount->setText(QStringLiteral("Number of Systems: %1").arg(count));
}

// --- the tree control ---

SystemsTreeWidget::SystemsTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    // Qt's built-in drag and drop is off; the widget runs its own drag through mouse events and
    // asks the controller at each step, while the viewport still accepts drops.
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop); // moves are made by SystemsTreeController
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

// True arms a drag; the controller decides from the button and the item under the press, which may
// be no item at all.
bool SystemsTreeWidget::pressOn(QTreeWidgetItem* item, bool leftButton) {
    return mTree != nullptr && mTree->startDrag(leftButton, handle(item));
}

bool SystemsTreeWidget::canDropOn(QTreeWidgetItem* target, bool fromThisTree) const {
    return mTree != nullptr && mTree->acceptDrag(fromThisTree, handle(target));
}

// The target is checked again at drop time; a refused drop, or a drop with no controller, ends
// without a selection, and the controller is told to cancel. Navigation is the tab passed when no
// active-tab callback was set.
std::optional<OverviewSelection> SystemsTreeWidget::dropOn(QTreeWidgetItem* target) {
    if (mTree == nullptr || !canDropOn(target, true)) {
        if (mTree != nullptr) {
            mTree->cancelDrag();
        }
        return std::nullopt;
    }
    std::optional<OverviewSelection> selection =
        mTree->drop(handle(target), mActiveTab ? mActiveTab() : OverviewTab::Navigation);
    if (selection) {
        emit dropped(*selection);
    }
    return selection;
}

// The base handling runs first, so the press has already selected its item before the controller
// is asked whether a drag may start.
void SystemsTreeWidget::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    mPressPosition = event->position().toPoint();
    mDragArmed = pressOn(itemAt(mPressPosition), event->button() == Qt::LeftButton);
}

// Moves go to the base class until an armed left-button drag has travelled the start distance: a
// press at (10,10) and a move to (14,13) give a Manhattan length of 7.
void SystemsTreeWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!mDragArmed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - mPressPosition).manhattanLength() <
            QApplication::startDragDistance()) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // Disarming first means one press starts at most one drag.
    mDragArmed = false;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(DragFormat, QByteArray());
    drag->setMimeData(mime);
    // exec returns once the drag ends, after any dropEvent has run; IgnoreAction means no drop was
    // accepted, so the controller drops its pending move.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction && mTree != nullptr) {
        mTree->cancelDrag();
    }
}

// Only drags that this widget started and that carry its format are let in.
void SystemsTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this && event->mimeData()->hasFormat(DragFormat)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// Whether the drag came from this tree is passed on, so the controller can refuse other sources.
void SystemsTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (canDropOn(itemAt(event->position().toPoint()), event->source() == this)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void SystemsTreeWidget::dropEvent(QDropEvent* event) {
    if (event->source() == this && dropOn(itemAt(event->position().toPoint()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// This must be paired with endUpdate, or the tree stops repainting.
void SystemsTreeWidget::beginUpdate() {
    setUpdatesEnabled(false);
}

void SystemsTreeWidget::endUpdate() {
    setUpdatesEnabled(true);
}

// Blocked so that emptying the tree does not report a selection change.
void SystemsTreeWidget::clear() {
    const QSignalBlocker quiet(this);
    QTreeWidget::clear();
}

// Items made, moved or removed by the program shift the selection model; that is no
// selection of the user, so it must not come back as one.
TreeItem SystemsTreeWidget::addTopLevel(const QString& text) {
    const QSignalBlocker quiet(this);
    auto* item = new QTreeWidgetItem(QStringList{text});
    addTopLevelItem(item);
    return handle(item);
}

TreeItem SystemsTreeWidget::appendChild(TreeItem parent, const QString& text) {
    const QSignalBlocker quiet(this);
    QTreeWidgetItem* p = itemOf(parent);
    // An unknown parent handle gives an empty TreeItem and creates nothing.
    return p != nullptr ? handle(new QTreeWidgetItem(p, QStringList{text})) : TreeItem{};
}

// The new item takes the sibling's index, which pushes the sibling down by one; top-level siblings
// use the top-level list.
TreeItem SystemsTreeWidget::insertBefore(TreeItem sibling, const QString& text) {
    QTreeWidgetItem* s = itemOf(sibling);
    if (s == nullptr) {
        return {};
    }
    const QSignalBlocker quiet(this);
    auto* item = new QTreeWidgetItem(QStringList{text});
    if (QTreeWidgetItem* p = s->parent()) {
        p->insertChild(p->indexOfChild(s), item);
    } else {
        insertTopLevelItem(indexOfTopLevelItem(s), item);
    }
    return handle(item);
}

// Deleting the item removes it and its children from the tree; an unknown handle gives a null
// pointer, and deleting null does nothing.
void SystemsTreeWidget::remove(TreeItem item) {
    const QSignalBlocker quiet(this);
    delete itemOf(item);
}

TreeItem SystemsTreeWidget::firstTopLevel() const {
    return handle(topLevelItem(0));
}

TreeItem SystemsTreeWidget::parent(TreeItem item) const {
    QTreeWidgetItem* i = itemOf(item);
    return i != nullptr ? handle(i->parent()) : TreeItem{};
}

int SystemsTreeWidget::childCount(TreeItem item) const {
    QTreeWidgetItem* i = itemOf(item);
    return i != nullptr ? i->childCount() : 0;
}

TreeItem SystemsTreeWidget::child(TreeItem item, int index) const {
    QTreeWidgetItem* i = itemOf(item);
    return i != nullptr ? handle(i->child(index)) : TreeItem{};
}

QString SystemsTreeWidget::text(TreeItem item) const {
    QTreeWidgetItem* i = itemOf(item);
    return i != nullptr ? i->text(0) : QString();
}

void SystemsTreeWidget::setText(TreeItem item, const QString& text) {
    if (QTreeWidgetItem* i = itemOf(item)) {
        i->setText(0, text);
    }
}

// An unknown handle gives -1; an item whose image was never set reads 0, because toInt of an empty
// variant is 0.
int SystemsTreeWidget::imageIndex(TreeItem item) const {
    QTreeWidgetItem* i = itemOf(item);
    return i != nullptr ? i->data(0, ImageRole).toInt() : -1;
}

int SystemsTreeWidget::selectedImageIndex(TreeItem item) const {
    QTreeWidgetItem* i = itemOf(item);
    return i != nullptr ? i->data(0, SelectedImageRole).toInt() : -1;
}

// Icons are cached per style picture, and an unknown image gets one shared empty icon; the
// returned reference points into mIcons, which a style change empties.
const QIcon& SystemsTreeWidget::iconOf(int image) {
    static const QIcon none;
    const std::optional<StylePicture> picture = nodePicture(image);
    if (!picture) {
        return none;
    }
    auto icon = mIcons.find(*picture);
    if (icon == mIcons.end()) {
        icon = mIcons.emplace(*picture, stylePicture(*picture, *QApplication::style())).first;
    }
    return icon->second;
}

// After a style change the cache is emptied, so later icon requests fetch pictures from the new
// style; icons already set on items are not redone here.
void SystemsTreeWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) {
        mIcons.clear();
    }
    QTreeWidget::changeEvent(event);
}

void SystemsTreeWidget::setImages(TreeItem item, int image, int selectedImage) {
    if (QTreeWidgetItem* i = itemOf(item)) {
        i->setData(0, ImageRole, image);
        i->setData(0, SelectedImageRole, selectedImage);
        i->setIcon(0, iconOf(image));
    }
}

// The system's address is stored in the item as an integer, and the tree does not own it; an
// unknown handle gives nullptr.
const TQfnEnergySystemAnalysis* SystemsTreeWidget::data(TreeItem item) const {
    QTreeWidgetItem* i = itemOf(item);
    return i != nullptr ? reinterpret_cast<const TQfnEnergySystemAnalysis*>(
                              i->data(0, SystemRole).value<quintptr>())
                        : nullptr;
}

void SystemsTreeWidget::setData(TreeItem item, const TQfnEnergySystemAnalysis* system) {
    if (QTreeWidgetItem* i = itemOf(item)) {
        i->setData(0, SystemRole, QVariant::fromValue(reinterpret_cast<quintptr>(system)));
    }
}

// With single selection there is at most one selected item; none gives an empty TreeItem.
TreeItem SystemsTreeWidget::selected() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? TreeItem{} : handle(items.front());
}

// Selecting by program is silent, so no itemSelectionChanged reaches handleSelection; an unknown
// handle leaves nothing selected.
void SystemsTreeWidget::select(TreeItem item) {
    const QSignalBlocker quiet(this);
    clearSelection();
    if (QTreeWidgetItem* i = itemOf(item)) {
        setCurrentItem(i);
        i->setSelected(true);
    }
}

// Expansion is not blocked, unlike collapsing, which goes through the controller.
void SystemsTreeWidget::expand(TreeItem item) {
    if (QTreeWidgetItem* i = itemOf(item)) {
        i->setExpanded(true);
    }
}
