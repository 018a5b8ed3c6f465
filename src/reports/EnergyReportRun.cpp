/*
 * Feeds a report engine the data of an energy report, one system per record. Each record number
 * maps through the print order to a system, whose result texts, report variables and charts are
 * loaded when that record is first asked for. The engine calls beforePrint for each object. It
 * loads the object's record, sets the visibility of some named items, fills memo texts and
 * pictures, and applies the page plan to the template pages. mRecordCounter counts loaded systems,
 * and endOfData ends the data once it reaches the system count. rewound resets everything through
 * prepareRun, and a chart failure stops the run through keepGoing.
 */
#include "EnergyReportRun.h"

#include "ParameterTable.h"
#include "PreparedFor.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "UserPreferences.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>

#include <algorithm>
#include <numeric>

namespace {

// Template pages by position: the summary, the system data and the three chart pages.
constexpr std::size_t SummaryPage = 0;
// Positions in the page-visibility vector that applyPagePlan edits.
constexpr std::size_t SystemDataPage = 1;
constexpr std::size_t FirstChartPage = 2;
constexpr std::size_t LastChartPage = 4;

// Chart numbers are 1-based, both here and in chart(n).
constexpr int SystemPaybackChart = 1;
constexpr int ProjectPaybackChart = 7;

// Memos filled from a project result slot (the project window's "...3" labels).
struct ProjectSlotMemo {
    const char* name;
    // Index into mTexts.resultSlots.
    int slot;
};
// fillMemo checks these names before any other, and one slot can feed several memos: slot 59 fills
// three of them.
constexpr std::array<ProjectSlotMemo, 17> ProjectSlotMemos{{
    {"Summary_Page_Present_System_Label", 16},          // Tot_Present_Kw3
    {"Summary_Page_Drive_System_Label", 18},            // Tot_Kw_System3
    {"Summary_Page_Energy_Saved_Label", 31},            // Tot_Kw_Saved3
    {"Summary_Page_Present_System_Co2_Label", 10},      // Tot_Present_Co23
    {"Summary_Page_Drive_System_Co2_Label", 12},        // Tot_Co2_System3
    {"Summary_Page_Energy_Saved_Co2_Label", 23},        // Tot_Co2_Saved3
    {"Summary_Page_Energy_Saved_Per_Year_Label", 71},   // Tot_Energy_Saved3
    {"Summary_Page_Demand_Savings_Per_Year_Label", 76}, // Tot_Demand_Saved3
    {"Summary_Page_Yearly_Savings_Label", 26},          // Tot_Multi3
    {"Summary_Page_Simple_Payback_Label", 20},          // PaybackLabel023
    {"Summary_Page_Total_Project_Cost_Label", 59},      // ..._5YearSum_Proj
    {"Summary_Page_Total_Project_Cost_Label2", 59},
    {"fmvSummary_ExpensesTotal", 59},
    {"fmvSummary_EquipmentCost", 54},       // Tot_Equipment_Cost3
    {"fmvSummary_InstallationCost", 61},    // Tot_Install_Cost3
    {"fmvSummary_TotalProjectRebates", 78}, // Tot_Util_Rebate3
    {"Co2Label", 3},
}};

// Template item names are matched without regard to case.
bool named(const QString& name, const char* wanted) {
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// A picture the renderers can draw: an SVG they draw as vectors, or a raster image.
bool loadable(const QString& path) {
    // An empty path or one that is not a regular file is refused before any renderer opens it.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        return QSvgRenderer(path).isValid();
    }
    return QImageReader(path).canRead();
}

} // namespace

// mTexts starts as cleared slots, so a memo filled before any system loads shows the cleared
// texts; prepareRun then builds the print order.
EnergyReportRun::EnergyReportRun(EnergyReportRunInputs inputs)
    : mInputs(std::move(inputs)), mContext(displayContext(mInputs.preferences, mInputs.switches)),
      mTexts{clearedResultSlots(), {}, false, {}, {}} {
    prepareRun();
}

void EnergyReportRun::setSystemShown(std::function<void(int)> shown) {
    mSystemShown = std::move(shown);
}

void EnergyReportRun::setProgress(std::function<bool(int, int)> progress) {
    mProgress = std::move(progress);
}

void EnergyReportRun::prepareRun() {
    mError.clear();
    mRecordCounter = 0;
    mCurrentSystem = -1;
    const int count = mInputs.project.SystemCount();
    mPrintOrder.clear();
    if (!mInputs.multiSystem) {
        // A single-system run prints only system 1, and a project with no systems gets an empty
        // order.
        mSystemCount = std::min(count, 1);
        if (mSystemCount == 1) {
            mPrintOrder.push_back(1);
        }
        return;
    }
    mSystemCount = count;
    // An order that does not name every system once would print some twice or never.
    std::vector<int> sorted = mInputs.printOrder;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> every(static_cast<std::size_t>(count));
    std::iota(every.begin(), every.end(), 1);
    // With three systems, an order of {2,3,1} sorts to {1,2,3} and is kept. Orders such as {2,2,1}
    // or {1,2} are replaced by {1,2,3}.
    mPrintOrder = sorted == every ? mInputs.printOrder : every;
}

void EnergyReportRun::rewound() {
    prepareRun();
}

// The data ends once mSystemCount systems have loaded or the record number falls outside the
// order; applyPagePlan can move the counter to the end to stop after the current record.
bool EnergyReportRun::endOfData(int recordNumber) {
    return mRecordCounter >= mSystemCount || recordNumber < 0 ||
           recordNumber >= static_cast<int>(mPrintOrder.size());
}

// A chart error stops the run, and so does a progress callback that returns false.
bool EnergyReportRun::keepGoing(int recordNumber, int pagesSoFar) {
    return mError.isEmpty() && (!mProgress || mProgress(recordNumber, pagesSoFar));
}

void EnergyReportRun::setPageDone(std::function<void(const PreparedPage&, int)> done) {
    mPageDone = std::move(done);
}

void EnergyReportRun::pageDone(const PreparedPage& page, int index) {
    if (mPageDone)
        mPageDone(page, index);
}

QString EnergyReportRun::value(const QString& name, int recordNumber) {
    loadRecord(recordNumber);
    return mVariables.value(name);
}

// A record number outside the order keeps whatever system is loaded now; a system is reloaded only
// when the record maps to a different one.
void EnergyReportRun::loadRecord(int recordNumber) {
    if (recordNumber < 0 || recordNumber >= static_cast<int>(mPrintOrder.size())) {
        return;
    }
    const int system = mPrintOrder[static_cast<std::size_t>(recordNumber)];
    if (system != mCurrentSystem) {
        loadSystem(system);
    }
}

void EnergyReportRun::loadSystem(int systemIndex) {
    mCurrentSystem = systemIndex;
    // Counts loads rather than objects, so the many objects of one record add one between them.
    ++mRecordCounter;
    // A system whose results cannot be computed prints "N/A", as the results display
    // does after Clear results, never the previous system's texts.
    const std::optional<ResultTexts> texts =
        refreshResults(mInputs.project, systemIndex, 3, mContext);
    // When results cannot be computed, the slots are reset to the cleared texts, as the comment
    // above requires.
    mTexts = texts ? *texts : ResultTexts{clearedResultSlots(), {}, false, {}, {}};
    mVariables = ReportVariables::forSystem(mInputs.project, systemIndex, mTexts,
                                            mInputs.parameters, mContext);
    mCharts = {};
    if (texts && mInputs.makeCharts) {
        // Only what this run prints: the chosen charts of the system pages, and the payback
        // charts of page 1, which prints with the first record.
        ReportChartsWanted wanted{};
        const bool chartPages = mInputs.choices.fullReport && mInputs.choices.chartPages;
        for (int chart = 1; chart <= ChartPageCount; ++chart) {
            // wanted is indexed by chart number minus one; the chosen charts count only when a
            // full report with chart pages is printing.
            wanted[static_cast<std::size_t>(chart - 1)] =
                chartPages && mInputs.choices.chart(chart);
        }
        // The first load prints page 1, so it also needs both payback charts.
        if (mRecordCounter == 1) {
            wanted[SystemPaybackChart - 1] = true;
            wanted[ProjectPaybackChart - 1] = true;
        }
        mCharts = mInputs.makeCharts(systemIndex, wanted);
        // Charts that were not asked for are dropped. Only the first missing chart that was asked
        // for sets mError, and keepGoing then ends the run.
        for (std::size_t i = 0; i < mCharts.size(); ++i) {
            if (!wanted[i]) {
                mCharts[i] = nullptr;
            } else if (!mCharts[i] && mError.isEmpty()) {
                const TQfnEnergySystemAnalysis* system = mInputs.project.System(systemIndex);
                const QString name =
                    system ? QString::fromStdString(system->SystemName()) : QString();
                mError = QStringLiteral("The charts of system ") + QString::number(systemIndex) +
                         QStringLiteral(" (") + name + QStringLiteral(") could not be drawn.");
            }
        }
    }
    if (mSystemShown) {
        mSystemShown(systemIndex);
    }
}

// Numbers outside 1..ReportChartCount give nothing, and so does a chart that was not asked for or
// failed to draw.
std::shared_ptr<const ReportChart> EnergyReportRun::chart(int n) const {
    if (n < 1 || n > ReportChartCount) {
        return nullptr;
    }
    return mCharts[static_cast<std::size_t>(n - 1)];
}

// Each object first loads its own record, so memos and pictures always show the system of the
// record being printed.
void EnergyReportRun::beforePrint(Object& object) {
    loadRecord(object.recordNumber);
    ReportItem& item = object.item;
    const QString& name = item.name;

    if (named(name, "FRAME1")) {
        // FRAME1 is hidden only in RTF output; Shape2 and To_Field follow preference L1.
        item.visible = mInputs.exportFormat != ReportFormat::Rtf;
    } else if (named(name, "Shape2") || named(name, "To_Field")) {
        item.visible = mInputs.preferences.Values().L1;
    } else if (named(name, "Utility_Label_Main")) {
        item.visible = mSystemCount == 1;
    }
    if (item.kind == ReportItemKind::Memo) {
        fillMemo(item);
    } else if (item.kind == ReportItemKind::Picture) {
        loadPicture(item);
    }
    // The page plan is applied for every object, not only the first.
    applyPagePlan(object.pageVisible);
}

// Returns false for a name it does not know, leaving that item's text as it was.
bool EnergyReportRun::fillMemo(ReportItem& item) const {
    const QString& name = item.name;
    const PreferenceValues& preferences = mInputs.preferences.Values();
    const ReportProjectData& data = mInputs.projectData;
    const auto slot = [this](int n) {
        return mTexts.resultSlots[static_cast<std::size_t>(n)].text;
    };

    for (const ProjectSlotMemo& memo : ProjectSlotMemos) {
        if (named(name, memo.name)) {
            item.text = slot(memo.slot);
            return true;
        }
    }
    QString text;
    if (named(name, "WeightLabel")) {
        text = slot(88);
    } else if (named(name, "Company_Info_Field")) {
        text = preferences.CompanyInfo;
    } else if (named(name, "PrepBy_Info_Field")) {
        text = preferences.PreparedBy;
    } else if (named(name, "Customer_Info_Field")) {
        // The customer block is filled only when preference L1 is on; otherwise it is empty.
        if (preferences.L1) {
            text = preparedForLines(data.customer, mInputs.switches).join(QLatin1Char('\n'));
        }
    } else if (named(name, "Project_Name_Field") || named(name, "Project_No_Field")) {
        text = data.customer.projectName;
    } else if (named(name, "Summary_Page_Utility_Label")) {
        text = data.utilityName;
    } else if (named(name, "Summary_Page_Base_Rate_Label")) {
        text = mVariables.value(QStringLiteral("Field_UtilityData01"));
    } else if (named(name, "Summary_Page_Alternate_Rate_Label")) {
        text = mVariables.value(QStringLiteral("Field_UtilityData02"));
    } else if (named(name, "Summary_Page_Demand_Charge_Label")) {
        text = mVariables.value(QStringLiteral("Field_UtilityData03"));
    } else if (named(name, "Summury_Page_Utility_Incentive_Label")) {
        // The incentive shows only in a single-system run and only while a system is loaded.
        const TQfnEnergySystemAnalysis* system = mInputs.project.System(mCurrentSystem);
        if (mSystemCount == 1 && system != nullptr) {
            const QStringList units = mInputs.preferences.IncentiveUnitTexts();
            text =
                mInputs.parameters.Format(ParameterNumber::Incentive, system->MotorPowerRebate()) +
                QLatin1Char(' ') + units.value(system->MotorPowerRebatePer());
        }
    } else if (named(name, "fmvSummary_UtilityIncentiveRebate")) {
        const TQfnEnergyProjectAnalysis& project = mInputs.project;
        text =
            QStringLiteral("%1 %2; ").arg(mContext.currencySymbol,
                                          mInputs.parameters.Format(ParameterNumber::ProjectRebate,
                                                                    project.IncentiveRebate())) +
            (project.IncentiveRebateInterval() == 0 ? QStringLiteral("Yearly")
                                                    : QStringLiteral("One-time"));
    } else {
        return false;
    }
    item.text = text;
    return true;
}

bool EnergyReportRun::loadPicture(ReportItem& item) {
    const QString& name = item.name;
    if (named(name, "Company_Logo_Field")) {
        const QString path = mInputs.preferences.Values().LogoFileName;
        // A logo that cannot be loaded is hidden and its path cleared, so no broken picture is
        // drawn.
        item.visible = loadable(path);
        item.picturePath = item.visible ? path : QString();
        return true;
    }
    std::shared_ptr<const ReportChart> shown;
    if (named(name, "Summary_Page_Total_Payback_Chart")) {
        shown = chart(SystemPaybackChart);
    } else if (named(name, "fpvSummary_PaybackPerYear")) {
        shown = chart(ProjectPaybackChart);
    } else {
        int slot = 0;
        // Finds k in Energy_Picture1..Energy_PictureN; any other name is not a picture this run
        // handles.
        for (int k = 1; k <= ChartPageCount && slot == 0; ++k) {
            if (named(name, QStringLiteral("Energy_Picture%1").arg(k).toLatin1().constData())) {
                slot = k;
            }
        }
        if (slot == 0) {
            return false;
        }
        // The k-th chosen chart goes to slot k; slots after the last chosen chart stay empty.
        int chosen = 0;
        for (int n = 1; n <= ChartPageCount; ++n) {
            // ++chosen runs only for chosen charts, because of the short-circuit.
            if (mInputs.choices.chart(n) && ++chosen == slot) {
                shown = chart(n);
                break;
            }
        }
    }
    item.visible = shown != nullptr;
    // The path is cleared so the renderer draws the chart object and not a file.
    item.picturePath.clear();
    item.chart = std::move(shown);
    return true;
}

// Hides template pages according to the report choices. Pages past the end of the vector are
// ignored.
void EnergyReportRun::applyPagePlan(std::vector<bool>& pageVisible) {
    const auto hide = [&pageVisible](std::size_t page) {
        if (page < pageVisible.size()) {
            pageVisible[page] = false;
        }
    };
    const ReportChoices& choices = mInputs.choices;
    if (!choices.fullReport) {
        // The summary alone: the data set ends after the record now printing.
        mRecordCounter = mSystemCount;
        for (std::size_t page = SystemDataPage; page <= LastChartPage; ++page) {
            hide(page);
        }
        return;
    }
    // Page 1 has begun with the run's first object, so it still prints once.
    hide(SummaryPage);
    // k is the number of charts chosen.
    const auto k =
        static_cast<std::size_t>(std::count(choices.charts.begin(), choices.charts.end(), true));
    const bool chartPages = choices.chartPages && k > 0;
    // Without a chosen chart the chart section is empty, so the system data prints
    // rather than nothing at all.
    if (!choices.systemData && chartPages) {
        hide(SystemDataPage);
    }
    // Two charts per page: pages 3, 4 and 5 hold charts 1-2, 3-4 and 5-6.
    const std::size_t chartPagesShown = chartPages ? (k + 1) / 2 : 0;
    for (std::size_t page = FirstChartPage + chartPagesShown; page <= LastChartPage; ++page) {
        hide(page);
    }
}
