#pragma once
// One run of the energy savings report over a project: the data set of the systems in the
// report print order, the value of every report variable for the record's system, and what
// happens to each object just before it is printed (visibility, memo fill, chart or picture
// and the page plan that decides which pages print).
//
// A system is loaded once per record: its results are refreshed, its variables built, its
// charts made and the window told, the first time a record of it asks for
// anything. Everything is computed from the model; no window is read.

#include "ChartDescription.h"
#include "CustomerFields.h"
#include "ReportChart.h"
#include "ReportChoices.h"
#include "ReportEngine.h"
#include "ReportExport.h"
#include "ReportVariables.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TQfnEnergyProjectAnalysis;
class ParameterTable;
class UserPreferences;

// The charts of a report, in the order of its choices: the system's payback, duty cycle,
// power required, energy usage, CO2 and energy savings charts, then the project's payback per
// year of page 1.
inline constexpr int ReportChartCount = 7;
inline constexpr std::array<ChartName, ReportChartCount> ReportChartOrder{
    ChartName::PaybackChart1, ChartName::DutyChart3, ChartName::PowerChart1,
    ChartName::PowerChart2,   ChartName::Co2Chart,   ChartName::SaveChart,
    ChartName::PaybackChart2};
using ReportChartsWanted = std::array<bool, ReportChartCount>;
using ReportCharts = std::array<std::shared_ptr<const ReportChart>, ReportChartCount>;
// Gives the wanted charts of system systemIndex, each to be drawn when its page is painted; a
// chart it cannot give stays null. Whoever runs the report gives it (the program's is
// reportChartSource); without one the report has no charts.
using ReportChartSource =
    std::function<ReportCharts(int systemIndex, const ReportChartsWanted& wanted)>;

// The project's own texts of Steps 1 and 2, as the window or the project file holds them.
struct ReportProjectData {
    CustomerFields customer; // the project name and the prepared-for fields
    QString utilityName;
};

struct EnergyReportRunInputs {
    TQfnEnergyProjectAnalysis& project; // refreshed system by system as the run goes
    const ParameterTable& parameters;
    const UserPreferences& preferences;
    const FeatureSwitches& switches;
    ReportProjectData projectData;
    ReportChoices choices;
    bool multiSystem = false;
    // The systems (1-based) in systems-tree order; empty: index order. A single-system
    // project prints system 1 alone.
    std::vector<int> printOrder;
    ReportChartSource makeCharts; // empty: no charts, their objects hidden
    // The file format the report is exported to; none for the preview, printing and e-mail.
    // An RTF document leaves FRAME1 out.
    std::optional<ReportFormat> exportFormat{};
};

class EnergyReportRun : public ReportHooks {
public:
    explicit EnergyReportRun(EnergyReportRunInputs inputs);

    // Told each system the report moves to, so the window can show it.
    void setSystemShown(std::function<void(int systemIndex)> shown);
    // Asked before each page (record, pages so far); false cancels the run. The window
    // updates its progress and processes pending events here.
    void setProgress(std::function<bool(int record, int pagesSoFar)> progress);
    // Given each finished page when the page count is known in advance (see ReportEngine).
    void setPageDone(std::function<void(const PreparedPage& page, int index)> done);

    // The start of every run (also done by rewound): counter 0, no current system, the
    // print order rebuilt.
    void prepareRun();

    int systemCount() const { return mSystemCount; }
    const std::vector<int>& printOrder() const { return mPrintOrder; }
    // The system whose variables answer now; -1 before the first record.
    int currentSystem() const { return mCurrentSystem; }
    // Systems loaded so far in this run.
    int recordCounter() const { return mRecordCounter; }
    const ReportVariables& variables() const { return mVariables; }
    // Why the run cannot make its report (a chart it prints could not be made);
    // empty while it can. The run stops at the next page once there is one.
    const QString& error() const { return mError; }

    // ReportHooks
    void rewound() override;
    bool endOfData(int recordNumber) override;
    QString value(const QString& name, int recordNumber) override;
    void beforePrint(Object& object) override;
    bool keepGoing(int recordNumber, int pagesSoFar) override;
    void pageDone(const PreparedPage& page, int index) override;

private:
    void loadRecord(int recordNumber);
    void loadSystem(int systemIndex);
    std::shared_ptr<const ReportChart> chart(int n) const;
    bool fillMemo(ReportItem& item) const;
    bool loadPicture(ReportItem& item);
    void applyPagePlan(std::vector<bool>& pageVisible);

    EnergyReportRunInputs mInputs;
    DisplayContext mContext;
    std::function<void(int)> mSystemShown;
    std::function<bool(int, int)> mProgress;
    std::function<void(const PreparedPage&, int)> mPageDone;

    int mSystemCount = 0;
    std::vector<int> mPrintOrder;
    int mCurrentSystem = -1;
    int mRecordCounter = 0;
    ResultTexts mTexts;
    ReportVariables mVariables;
    ReportCharts mCharts{};
    QString mError;
};
