/*
 * Builds the two Step 4 result pages: the calculation of the current system and the overview of
 * the whole project. Each constructor lays out captions beside right-aligned value labels and, as
 * its very last step, creates a ResultLabels over itself, which finds those labels by objectName.
 * showResults and showSlots later pass the slot texts through it. Graph buttons, the
 * defined-systems list and the project buttons only emit signals, so the window decides what they
 * open. The system page also shows or hides its optional rows from the texts it is given, and it
 * reads the feature switches again on each call.
 */
#include "ResultsPanels.h"

#include "PanelParts.h"
#include "SystemsTreeController.h"
#include "UiLists.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <span>

namespace {

// A caption and the result label beside it, in the next row of the grid.
QLabel* addResult(QGridLayout* grid, const QString& caption, const char* labelName, QWidget* parent,
                  const QString& captionName = {}) {
    // The new row goes below whatever the grid already holds, so the order of the calls sets the
    // order of the rows. The caption sits in column 0 and the value in column 2, which leaves
    // column 1 between them. The value reads "N/A" until a slot writes it, and it can be selected
    // with the mouse.
    const int row = grid->rowCount();
    QLabel* captionLabel = makeLabel(captionName, caption, parent);
    QLabel* value = makeLabel(QLatin1String(labelName), QStringLiteral("N/A"), parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(110);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(value, row, 2);
    return value;
}

// A result row of Step 4: caption, the result label's name and, where the window names the
// caption too, its name.
struct ResultRow {
    // All three are pointers to string literals in the tables below. captionName stays null for a
    // caption the window gives no name.
    const char* caption;
    const char* label;
    const char* captionName = nullptr;
};

// A titled section of result rows.
QGroupBox* resultSection(const char* name, const QString& title, std::span<const ResultRow> rows,
                         QWidget* parent) {
    // Rows are added in table order, each to the section's own grid with the section as parent. A
    // null captionName is passed on as an empty name.
    QGroupBox* section = makeSection(QLatin1String(name), title, parent);
    QGridLayout* grid = sectionGrid(section);
    for (const ResultRow& row : rows) {
        addResult(grid, QString::fromUtf8(row.caption), row.label, section,
                  row.captionName != nullptr ? QLatin1String(row.captionName) : QString());
    }
    return section;
}

// The rows of the system calculation.
constexpr ResultRow SystemOperatingRows[] = {
    {"Operating Hours:", "Tot_Opr_Hours"},
    {"Present System:", "Tot_Present_Kw", "lblStp4_SystCalc_EnrgUsag_FlowCtrl"},
    {"VFD System:", "Tot_Kw_System", "lblStp4_SystCalc_EnrgUsag_VariSpedDriv"},
    {"Energy Saved:", "Tot_Kw_Saved"},
};
// ResultLabels finds labels by objectName, so the label names in these tables are what ties each
// row to its slot.
constexpr ResultRow SystemCarbonRows[] = {
    {"Present System:", "Tot_Present_Co2", "lblStp4_SystCalc_CrbnFtpr_FlowCtrl"},
    {"VFD System:", "Tot_Co2_System", "lblStp4_SystCalc_CrbnFtpr_VariSpedDriv"},
    {"CO2 Savings:", "Tot_Co2_Saved"},
};
// A single row. The section still gets its own group box, so it sits apart in the right column.
constexpr ResultRow SystemSavingsRows[] = {{"Yearly Energy Savings:", "Tot_Multi"}};
constexpr ResultRow SystemPaybackRows[] = {
    {"Estimated Payback Time:", "PaybackLabel02", "lblStp4_SystCalc_PaybTime_Desc"}};

// The rows of the project overview.
constexpr ResultRow ProjectEnergyRows[] = {
    {"Present System:", "Tot_Present_Kw3", "lblStp4_Over_EnrgUsag_FlowCtrl"},
    {"VFD System:", "Tot_Kw_System3", "lblStp4_Over_EnrgUsag_VariSpedDriv"},
    {"Energy Saved:", "Tot_Kw_Saved3"},
};
constexpr ResultRow ProjectCarbonRows[] = {
    {"Present System:", "Tot_Present_Co23", "lblStp4_Over_CrbnFtpr_FlowCtrl"},
    {"VFD System:", "Tot_Co2_System3", "lblStp4_Over_CrbnFtpr_VariSpedDriv"},
    {"CO2 Savings:", "Tot_Co2_Saved3"},
};
// These cost rows exist only on the overview. The system page shows its costs in the payback
// analysis grid instead.
constexpr ResultRow ProjectCostRows[] = {
    {"Total Equipment Cost:", "Tot_Equipment_Cost3"},
    {"Total Installation Cost:", "Tot_Install_Cost3"},
    {"Total Utility Rebates:", "Tot_Util_Rebate3"},
};
// The caption holds a line break, so this row's caption takes two lines.
constexpr ResultRow ProjectSavingsRows[] = {{"Yearly Energy Savings:\nAll Systems", "Tot_Multi3"}};
constexpr ResultRow ProjectPaybackRows[] = {{"Estimated Payback Time:", "PaybackLabel023"}};

// One graph button: the tab its click requests, its text with the & mnemonic, and the suffix that
// is appended to the page's prefix to form its objectName.
struct GraphButton {
    GraphTab tab;
    const char* text;
    const char* name;
};
// Both pages build their buttons from this one table and in this order, so a change here changes
// both pages. For example, the system page's payback button is named bibStp4_SystCalc_Payb and the
// overview's is named bibStp4_Over_Payb.
constexpr std::array<GraphButton, 6> GraphButtons{{
    {GraphTab::DutyCycle, "&Duty Cycle", "DutyCycl"},
    {GraphTab::Payback, "&Payback", "Payb"},
    {GraphTab::PowerRequired, "Power &Required", "PowrRequ"},
    {GraphTab::EnergyUsage, "Energy &Usage", "EnrgUsag"},
    // "&Continue" and "&System Calculation" share their pages and keep C and S.
    {GraphTab::EnergySavings, "Energy Sa&vings", "EnrgSave"},
    {GraphTab::Co2Emissions, "C&O2 Emissions", "Co2Emis"},
}};

// The six graph buttons in a row; the duty-cycle button only while the variant has a duty
// cycle.
template <class Panel>
QWidget* makeGraphButtons(Panel* owner, const QString& panelName, const QString& prefix,
                          const FeatureSwitches& switches) {
    // Panel must declare a graphRequested(GraphTab) signal. The row has no margins, so the buttons
    // line up with the page's other sections.
    auto* panel = new QWidget(owner);
    panel->setObjectName(panelName);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (const GraphButton& b : GraphButtons) {
        auto* button = new QPushButton(QLatin1String(b.text), panel);
        button->setObjectName(prefix + QLatin1String(b.name));
        // With autoDefault off, no button in the row becomes the one that Enter presses.
        button->setAutoDefault(false);
        // With the switch off, the duty-cycle button is still created and connected; it is only
        // hidden.
        if (b.tab == GraphTab::DutyCycle && switches.IsSwitchOff(FeatureSwitch::DutyCycle)) {
            button->hide();
        }
        const GraphTab tab = b.tab;
        // owner is the connection's context, so the connection ends when the page is destroyed.
        // Each click emits the page's own graphRequested with this button's tab.
        QObject::connect(button, &QPushButton::clicked, owner,
                         [owner, tab] { emit owner->graphRequested(tab); });
        row->addWidget(button);
    }
    // The trailing stretch keeps the buttons packed at the left.
    row->addStretch();
    return panel;
}

// The six graph buttons stay hidden while the project button bar covers them.
class CoverFilter : public QObject {
public:
    // mCovered is not owned by the filter. In ProjectResultsPanel the filter's parent is the
    // watched widget, so the filter is deleted together with it.
    CoverFilter(QWidget* covered, QObject* parent) : QObject(parent), mCovered(covered) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShowToParent and HideToParent reach the watched widget when that widget itself is shown
        // or hidden, so the swap follows setVisible calls on it and not on its ancestors. The
        // event is then passed on unchanged, so the watched widget still handles it.
        if (event->type() == QEvent::ShowToParent) {
            mCovered->hide();
        } else if (event->type() == QEvent::HideToParent) {
            mCovered->show();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* mCovered;
};

} // namespace

// switches is held by reference for the later calls to showResults, so it must outlive the panel.
// The optional rows start from featurePanels(switches), and the rows that depend on results start
// hidden until showResults decides.
SystemCalculationPanel::SystemCalculationPanel(const FeatureSwitches& switches, QWidget* parent)
    : QWidget(parent), mSwitches(switches) {
    setObjectName(QStringLiteral("pnlStp4_SystCalc"));
    const FeaturePanels panels = featurePanels(switches);
    auto* page = new QVBoxLayout(this);

    // The system: type, existing flow control, name.
    auto* info = new QWidget(this);
    info->setObjectName(QStringLiteral("pnlStp4_SystCalc_SystInfo"));
    auto* infoRows = new QVBoxLayout(info);
    infoRows->setContentsMargins(0, 0, 0, 0);
    // Each info row is its own panel with its own grid. The 160-pixel minimum width of column 0
    // lines the captions up across these separate grids, and the stretch in column 3 keeps the
    // values at the left.
    const auto infoRow = [info, infoRows](const char* panelName) {
        auto* panel = new QWidget(info);
        panel->setObjectName(QLatin1String(panelName));
        auto* grid = new QGridLayout(panel);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnMinimumWidth(0, 160);
        grid->setColumnStretch(3, 1);
        infoRows->addWidget(panel);
        return std::pair{panel, grid};
    };
    {
        auto [panel, grid] = infoRow("pnlStp4_SystCalc_ApplType");
        grid->addWidget(new QLabel(QStringLiteral("Type:"), panel), 0, 0);
        grid->addWidget(makeLabel(QStringLiteral("SystemType"), QStringLiteral("N/A"), panel), 0,
                        1);
        // The type row follows only the feature switch and never the results.
        panel->setVisible(panels.applicationType);
    }
    {
        auto [panel, grid] = infoRow("pnlStp4_SystCalc_FlowType");
        grid->addWidget(
            makeLabel(QStringLiteral("FlowControlLabel2"), QStringLiteral("Flow Control:"), panel),
            0, 0);
        grid->addWidget(makeLabel(QStringLiteral("FlowType"), QStringLiteral("N/A"), panel), 0, 1);
        // The row is kept so that showResults can hide it again when there is no flow-control
        // text.
        mFlowControlRow = panel;
        panel->setVisible(panels.flowControl);
    }
    {
        auto [panel, grid] = infoRow("pnlStp4_SystCalc_SystIden");
        grid->addWidget(new QLabel(QStringLiteral("System Identification:"), panel), 0, 0);
        grid->addWidget(makeLabel(QStringLiteral("SystemIdLabel"), QStringLiteral("N/A"), panel), 0,
                        1);
    }
    // Shown only for a system off the cube law or a drive whose efficiency changes with flow.
    {
        auto [panel, grid] = infoRow("pnlStp4_SystCalc_FixdPres");
        grid->addWidget(new QLabel(QStringLiteral("Fixed Pressure:"), panel), 0, 0);
        // The label starts empty. showResults sets its text and shows the row only for a non-empty
        // text.
        mFixedPressure =
            makeLabel(QStringLiteral("lblStp4_SystCalc_FixdPres_Valu"), QString(), panel);
        grid->addWidget(mFixedPressure, 0, 1);
        mFixedPressureRow = panel;
        panel->hide();
    }
    {
        auto [panel, grid] = infoRow("pnlStp4_SystCalc_DrivEffc");
        grid->addWidget(new QLabel(QStringLiteral("Drive Efficiency:"), panel), 0, 0);
        mDriveCurve = makeLabel(QStringLiteral("lblStp4_SystCalc_DrivEffc_Valu"), QString(), panel);
        mDriveCurve->setWordWrap(true);
        // The drive-efficiency text wraps and spans columns 1 to 3, because it can be much longer
        // than a figure.
        grid->addWidget(mDriveCurve, 0, 1, 1, 3);
        mDriveCurveRow = panel;
        panel->hide();
    }
    page->addWidget(info);

    // The two columns each have stretch 1, so the sections on both sides share the width equally.
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    page->addLayout(columns);

    left->addWidget(resultSection("grpStp4_SystCalc_OperInfo", QStringLiteral("Operating Info"),
                                  SystemOperatingRows, this));
    left->addWidget(resultSection("grpStp4_SystCalc_CrbnFtpr",
                                  QStringLiteral("Estimated Carbon Footprint"), SystemCarbonRows,
                                  this));
    right->addWidget(resultSection("grpStp4_SystCalc_EstmSave", QStringLiteral("Estimated Savings"),
                                   SystemSavingsRows, this));

    QGroupBox* payback = resultSection("grpStp4_SystCalc_PaybEstm",
                                       QStringLiteral("Payback Estimation Selected VFD System"),
                                       SystemPaybackRows, this);
    // The note is parented to the payback section, so it lives and hides with that section.
    QLabel* note = makeLabel(QStringLiteral("lblStp4_SystCalc_PaybNote"),
                             QStringLiteral("Note: Does not include total project utility "
                                            "incentive."),
                             payback);
    note->setWordWrap(true);
    // The note's visibility follows only the project-incentive switch, never the results.
    note->setVisible(panels.projectIncentive);
    // The note takes the next free row of the payback grid and spans all three columns under the
    // result row.
    sectionGrid(payback)->addWidget(note, sectionGrid(payback)->rowCount(), 0, 1, 3);
    right->addWidget(payback);
    right->addStretch();

    // Payback analysis: one row per cost, one column per year and the five-year total.
    QGroupBox* analysis = makeSection(QStringLiteral("grpStp4_SystCalc_PaybAnly"),
                                      QStringLiteral("Payback Analysis"), this);
    {
        // Row 0 holds the headings in columns 1 to 6, rows 1 to 5 hold the costs, and column 0
        // carries the row captions.
        QGridLayout* grid = sectionGrid(analysis);
        grid->setColumnStretch(1, 0);
        const QStringList headings{QStringLiteral("Year 1"), QStringLiteral("Year 2"),
                                   QStringLiteral("Year 3"), QStringLiteral("Year 4"),
                                   QStringLiteral("Year 5"), QStringLiteral("Total")};
        for (int c = 0; c < headings.size(); ++c) {
            auto* heading = new QLabel(headings[c], analysis);
            heading->setAlignment(Qt::AlignRight);
            grid->addWidget(heading, 0, c + 1);
        }
        const auto value = [analysis](const QString& name) {
            QLabel* label = makeLabel(name, QString(), analysis);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setMinimumWidth(95);
            return label;
        };
        // value makes a right-aligned label with a 95-pixel minimum width, so the figures line up
        // under the right-aligned headings.
        const auto place = [grid, &value](int row, int column, const QString& name) {
            grid->addWidget(value(name), row, column);
        };
        const QStringList rows{QStringLiteral("Equipment Cost:"),
                               QStringLiteral("Installation Cost:"),
                               QStringLiteral("Utility Rebates:"), QStringLiteral("Energy Saved:"),
                               QStringLiteral("Total:")};
        for (int r = 0; r < rows.size(); ++r) {
            grid->addWidget(new QLabel(rows[r], analysis), r + 1, 0);
        }
        // Equipment and installation costs appear only in year 1 (column 1) and in the total
        // (column 6). Columns 2 to 5 of those rows stay empty.
        place(1, 1, QStringLiteral("Tot_Equipment_Cost"));
        place(1, 6, QStringLiteral("Tot_Equipment_Cost_5Years"));
        place(2, 1, QStringLiteral("Tot_Install_Cost"));
        place(2, 6, QStringLiteral("Tot_Install_Cost_5Years"));
        place(3, 1, QStringLiteral("Tot_Util_Rebate"));
        // The rebates of years 2 to 5 exist only for a yearly incentive.
        mYearlyRebates = new QWidget(analysis);
        mYearlyRebates->setObjectName(QStringLiteral("pnlStp4_SystCalc_UtilRebt"));
        auto* rebates = new QHBoxLayout(mYearlyRebates);
        rebates->setContentsMargins(0, 0, 0, 0);
        // The four yearly rebates share one widget that spans columns 2 to 5, so one setVisible
        // shows or hides them together. The widget copies the grid's horizontal spacing so that
        // its labels sit near the columns above.
        rebates->setSpacing(grid->horizontalSpacing());
        for (int year = 2; year <= 5; ++year) {
            QLabel* label = value(QStringLiteral("Tot_Util_Rebate_Year%1").arg(year));
            // value parents the label to the analysis box. Reparenting it makes it hide together
            // with mYearlyRebates.
            label->setParent(mYearlyRebates);
            rebates->addWidget(label);
        }
        grid->addWidget(mYearlyRebates, 3, 2, 1, 4);
        mYearlyRebates->hide();
        place(3, 6, QStringLiteral("Tot_Util_Rebate_5Years"));
        // Energy saved and net cash flow fill every year column. For example, year 3 goes to
        // column 3 as Tot_Energy_Saved_Year3 and Net_Cash_Flow_Year3.
        for (int year = 1; year <= 5; ++year) {
            place(4, year, QStringLiteral("Tot_Energy_Saved_Year%1").arg(year));
            place(5, year, QStringLiteral("Net_Cash_Flow_Year%1").arg(year));
        }
        place(4, 6, QStringLiteral("Tot_Energy_Saved_After_5Years"));
        place(5, 6, QStringLiteral("Net_Cash_Flow_Total_5Year"));
    }
    page->addWidget(analysis);

    page->addWidget(makeGraphButtons(this, QStringLiteral("pnlStp4_SystCalc_Btns"),
                                     QStringLiteral("bibStp4_SystCalc_"), switches));

    // The single-unit figures and the extra cost labels are never shown; the report reads them.
    auto* hidden = new QWidget(this);
    hidden->setObjectName(QStringLiteral("pnlStp4_SystCalc_Single"));
    auto* hiddenLayout = new QVBoxLayout(hidden);
    for (const char* name :
         {"Opr_Hours", "Present_Kw", "Kw_System", "Kw_Saved", "Present_Co2", "Co2_System",
          "Co2_Saved", "Tot_Single", "Energy_Saved", "Demand_Saved", "Tot_Energy_Saved",
          "Tot_Demand_Saved", "Install_Cost", "Util_Rebate", "Equipment_Cost"}) {
        hiddenLayout->addWidget(makeLabel(QLatin1String(name), QStringLiteral("N/A"), hidden));
    }
    // Hiding the parent keeps all fifteen labels from ever showing. They remain descendants of
    // this page, so ResultLabels still finds them.
    hidden->hide();
    page->addStretch();

    // This must stay last. ResultLabels collects the slot labels that exist under the page at this
    // moment and never sees labels added afterwards.
    mLabels = std::make_unique<ResultLabels>(this);
}

void SystemCalculationPanel::showSlots(const ResultSlots& results) {
    // Only the slot labels change here; the optional rows keep their visibility.
    mLabels->show(results);
}

void SystemCalculationPanel::showResults(const ResultTexts& texts) {
    showSlots(texts.resultSlots);
    // The yearly rebates follow the incentive flag of the texts, not the feature switches. The
    // flow-control row needs both the switch and a non-empty slot 34, so with the feature switched
    // off the row stays hidden even when a text is present.
    mYearlyRebates->setVisible(texts.incentivePanelVisible);
    // Without a flow-control text the row says nothing.
    mFlowControlRow->setVisible(featurePanels(mSwitches).flowControl &&
                                !texts.resultSlots[34].text.isEmpty());
    // Each of the two optional rows follows its own text: an empty text hides it and any other
    // text shows it, whatever it showed before.
    mFixedPressure->setText(texts.fixedPressure);
    mFixedPressureRow->setVisible(!texts.fixedPressure.isEmpty());
    mDriveCurve->setText(texts.driveEfficiencyCurve);
    mDriveCurveRow->setVisible(!texts.driveEfficiencyCurve.isEmpty());
}

// The switches are used only here, to hide the duty-cycle graph button. Unlike the system page,
// this panel keeps no reference to them.
ProjectResultsPanel::ProjectResultsPanel(const FeatureSwitches& switches, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pnlStp4_Over"));
    auto* page = new QVBoxLayout(this);

    QGroupBox* identification = makeSection(QStringLiteral("grpStp4_Over_ProjIden"),
                                            QStringLiteral("Project Identification:"), this);
    // The project name has no slot. setProjectName writes it directly.
    mProjectName = makeLabel(QStringLiteral("ProjectNameLabel"), QString(), identification);
    sectionGrid(identification)->addWidget(mProjectName, 0, 0);
    sectionGrid(identification)
        ->addWidget(
            makeLabel(QStringLiteral("WeightLabelMain"), QStringLiteral("N/A"), identification), 0,
            2);
    page->addWidget(identification);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    page->addLayout(columns);

    left->addWidget(resultSection("grpStp4_Over_EnrgUsag", QStringLiteral("Energy Usage"),
                                  ProjectEnergyRows, this));
    left->addWidget(resultSection("grpStp4_Over_CrbnFtpr",
                                  QStringLiteral("Estimated Carbon Footprint"), ProjectCarbonRows,
                                  this));
    left->addWidget(resultSection("grpStp4_Over_ProjCost", QStringLiteral("Project Cost/Rebates"),
                                  ProjectCostRows, this));
    left->addStretch();

    QGroupBox* defined = makeSection(QStringLiteral("grpStp4_Over_DefnSyst"),
                                     QStringLiteral("Defined Systems"), this);
    {
        QGridLayout* grid = sectionGrid(defined);
        // The list starts hidden; setDefinedSystems fills it and decides whether it shows.
        mDefinedSystems = new QComboBox(defined);
        mDefinedSystems->setObjectName(QStringLiteral("cboDefinedSystems"));
        mDefinedSystems->setToolTip(DefinedSystemsHint);
        mDefinedSystems->setAccessibleName(QStringLiteral("Defined Systems"));
        mDefinedSystems->hide();
        grid->addWidget(mDefinedSystems, 0, 0, 1, 3);
        auto* edit = new QPushButton(QStringLiteral("&Edit/View System"), defined);
        edit->setObjectName(QStringLiteral("btnStp4_Over_EditViewSyst"));
        auto* calculation = new QPushButton(QStringLiteral("&System Calculation"), defined);
        calculation->setObjectName(QStringLiteral("btnStp4_Over_SystCalc"));
        for (QPushButton* b : {edit, calculation}) {
            b->setAutoDefault(false);
        }
        grid->addWidget(edit, 1, 0);
        grid->addWidget(calculation, 1, 1);
        connect(edit, &QPushButton::clicked, this, &ProjectResultsPanel::editViewSystemRequested);
        connect(calculation, &QPushButton::clicked, this,
                &ProjectResultsPanel::systemCalculationRequested);
        // activated fires only on a user choice, not when setDefinedSystems changes the index. The
        // signal carries the item's code, read by ItemCode with 0 as the fallback, not the item's
        // row.
        connect(mDefinedSystems, &QComboBox::activated, this, [this](int index) {
            emit definedSystemChosen(ItemCode(mDefinedSystems, index, 0));
        });
    }
    right->addWidget(defined);

    right->addWidget(resultSection("grpStp4_Over_EstmSave", QStringLiteral("Estimated Savings"),
                                   ProjectSavingsRows, this));
    right->addWidget(resultSection("grpStp4_Over_PaybEstm", QStringLiteral("Payback Estimation"),
                                   ProjectPaybackRows, this));
    right->addStretch();

    auto* co2 = new QWidget(this);
    co2->setObjectName(QStringLiteral("pnlStp4_Over_Co2"));
    {
        auto* row = new QHBoxLayout(co2);
        row->setContentsMargins(0, 0, 0, 0);
        QLabel* description = makeLabel(QStringLiteral("Co2LabelMain"), QStringLiteral("N/A"), co2);
        description->setWordWrap(true);
        auto* settings =
            new QPushButton(QStringLiteral("View/Edit Carbon Footprint Settings"), co2);
        settings->setObjectName(QStringLiteral("btnStp4_Over_CrbnFtprSett"));
        settings->setAutoDefault(false);
        row->addWidget(description, 1);
        row->addWidget(settings);
        connect(settings, &QPushButton::clicked, this,
                &ProjectResultsPanel::carbonFootprintSettingsRequested);
    }
    page->addWidget(co2);

    mGraphButtons = makeGraphButtons(this, QStringLiteral("pnlStp4_Over_Btns"),
                                     QStringLiteral("bibStp4_Over_"), switches);
    mProjectButtons = new QWidget(this);
    mProjectButtons->setObjectName(QStringLiteral("pnlStp4_Over_Btns_Mult"));
    {
        auto* row = new QHBoxLayout(mProjectButtons);
        row->setContentsMargins(0, 0, 0, 0);
        auto* total =
            new QPushButton(QStringLiteral("&Payback Graph Total Project"), mProjectButtons);
        total->setObjectName(QStringLiteral("bibStp4_Over_PaybTotlProj"));
        total->setAutoDefault(false);
        row->addWidget(total);
        row->addStretch();
        connect(total, &QPushButton::clicked, this,
                &ProjectResultsPanel::projectPaybackGraphRequested);
    }
    // The bar is hidden before the filter is installed, so the graph buttons stay visible until
    // setMultiSystem(true) shows the bar. From then on the two rows swap whenever the bar is shown
    // or hidden. The filter's parent is the bar, which deletes it.
    mProjectButtons->hide();
    mProjectButtons->installEventFilter(new CoverFilter(mGraphButtons, mProjectButtons));
    page->addWidget(mGraphButtons);
    page->addWidget(mProjectButtons);
    page->addStretch();

    // This stays last for the same reason as on the system page: only labels that exist now are
    // found.
    mLabels = std::make_unique<ResultLabels>(this);
}

void ProjectResultsPanel::showSlots(const ResultSlots& results) {
    mLabels->show(results);
}

void ProjectResultsPanel::showResults(const ResultTexts& texts) {
    // The overview has no optional rows, so only the slot labels change.
    showSlots(texts.resultSlots);
}

void ProjectResultsPanel::setProjectName(const QString& name) {
    mProjectName->setText(name);
}

void ProjectResultsPanel::setDefinedSystems(const DefinedSystemsList& list) {
    // Blocking signals keeps clear, the item additions and setCurrentIndex from emitting
    // index-change signals while the list is rebuilt.
    const QSignalBlocker quiet(mDefinedSystems);
    // A selection usually leaves the list as it was; then only the chosen item moves.
    bool same = mDefinedSystems->count() == list.items.size();
    // The lists are equal only when they have the same count and, row by row, the same text and
    // the same code, read with -1 as the fallback. A list that differs in a single row is rebuilt
    // in full.
    for (int i = 0; same && i < mDefinedSystems->count(); ++i) {
        const CodeItem& item = list.items.at(i);
        same = mDefinedSystems->itemText(i) == item.text &&
               ItemCode(mDefinedSystems, i, -1) == item.code;
    }
    if (!same) {
        mDefinedSystems->clear();
        for (const CodeItem& item : list.items) {
            AddCodedItem(mDefinedSystems, item.text, item.code);
        }
    }
    // An out-of-range selectedRow selects row 0; for example, row 5 of a three-item list or row -1
    // both end on row 0. An empty list selects nothing.
    if (mDefinedSystems->count() > 0) {
        mDefinedSystems->setCurrentIndex(
            list.selectedRow >= 0 && list.selectedRow < mDefinedSystems->count() ? list.selectedRow
                                                                                 : 0);
    }
    // Visibility comes from the list's own visible(), whether or not items were added above.
    mDefinedSystems->setVisible(list.visible());
}

void ProjectResultsPanel::setMultiSystem(bool multiSystem) {
    // Only the bar is set here; the filter then hides or shows the graph buttons in turn.
    mProjectButtons->setVisible(multiSystem);
}
