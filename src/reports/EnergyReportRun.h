#pragma once
// One run of the energy savings report over a project: the data set of the systems in the
// report print order, the value of every report variable for the record's system, and what
// happens to each object just before it is printed (visibility, memo fill, picture load and
// the page plan that decides which pages print).
//
// A system is loaded once per record: its results are refreshed, its variables built, its
// chart pictures written and the window told, the first time a record of it asks for
// anything. Everything is computed from the model; no window is read.

#include "CustomerFields.h"
#include "ReportChoices.h"
#include "ReportEngine.h"
#include "ReportExport.h"
#include "ReportVariables.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TQfnEnergyProjectAnalysis;
class ParameterTable;
class UserPreferences;

// The chart pictures of a report: 001KEL.svg .. 006KEL.svg the charts of the system (payback,
// duty cycle, power required, energy usage, CO2, energy savings), 007KEL.svg the project's
// payback per year.
inline constexpr int ReportPictureFileCount = 7;
// "001KEL.svg" for n = 1.
QString reportPictureFileName(int n);
// The copy a prepared page points at: the pages are drawn after the whole report is built,
// so each system keeps its own pictures ("002KEL_3.svg" for system 3).
QString reportSystemPictureFileName(int n, int systemIndex);

// Which of the seven pictures were written, 001KEL first.
using ReportPicturesWritten = std::array<bool, ReportPictureFileCount>;
// Writes the wanted pictures of system systemIndex into the folder. Drawing charts needs a
// QApplication, so whoever runs the report injects it (see ChartDrawing.h).
using ReportChartWriter = std::function<ReportPicturesWritten(
    int systemIndex, const QString& folder, const ReportPicturesWritten& wanted)>;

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
    QString temporaryFolder;              // where the chart pictures are written
    ReportChartWriter writeChartPictures; // empty: no chart pictures, their objects hidden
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
    // Why the run cannot make its report (a chart picture it prints could not be written);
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
    QString picturePath(int n) const;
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
    ReportPicturesWritten mPicturesWritten{};
    QString mError;
};
