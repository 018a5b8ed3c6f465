#pragma once
// Step 5 of the project window: the four report operations, the results as a spreadsheet,
// the report choices and saving the project.

#include "ReportChoices.h"
#include "ResultsTable.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class FeatureSwitches;
class MessageService;
class ReportPort;

// What the spreadsheet export takes from the program.
struct SpreadsheetSource {
    std::function<ResultsTable()> results; // the results as they are now, in the print order
    std::function<QString()> proposedPath; // folder and report base name, without extension
};
// The save dialog: the chosen path ("" when cancelled); selectedFilter is the filter chosen.
using SpreadsheetFileChooser = std::function<QString(
    const QString& proposedPath, const QString& filters, QString& selectedFilter)>;

class ReportPage : public QWidget {
    Q_OBJECT
public:
    ReportPage(ReportPort& reports, MessageService& messages, const FeatureSwitches& switches,
               QWidget* parent = nullptr);

    void showChoices(const ReportChoices& choices);
    ReportChoices choices() const;

    void setSpreadsheetSource(SpreadsheetSource source);
    // Replaces the file dialog (tests).
    void setSpreadsheetFileChooser(SpreadsheetFileChooser chooser);

signals:
    void saveRequested();
    void saveAsRequested();
    void editReportRequested();
    // Before a report operation: the window hands its values to the project.
    void reportStarting();

private:
    void applyEnableRule();
    void sectionClicked(ReportSection clicked);
    void exportSpreadsheet();

    MessageService& mMessages;
    QRadioButton* mSummary = nullptr;                 // Page_R1
    QRadioButton* mFull = nullptr;                    // Page_R2
    QCheckBox* mSystemData = nullptr;                 // Page_R2b
    QCheckBox* mChartPages = nullptr;                 // Page_R2c
    std::array<QCheckBox*, ChartPageCount> mCharts{}; // G1..G6
    QComboBox* mExportFormat = nullptr;               // ExportSelection
    bool mDutyCycleOffered = true;
    SpreadsheetSource mSpreadsheet;
    SpreadsheetFileChooser mChooseFile;
};
