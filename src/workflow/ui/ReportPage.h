#pragma once
// Step 5 of the project window: the four report operations, the report choices and
// saving the project.

#include "ReportChoices.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;
class TQfnFeatureSwitches;
class TQfnMessageService;
class TQfnReportPort;

class ReportPage : public QWidget {
    Q_OBJECT
public:
    ReportPage(TQfnReportPort& reports, TQfnMessageService& messages,
               const TQfnFeatureSwitches& switches, QWidget* parent = nullptr);

    void showChoices(const ReportChoices& choices);
    ReportChoices choices() const;

signals:
    void saveRequested();
    void saveAsRequested();
    void editReportRequested();
    // Before a report operation: the window hands its values to the project.
    void reportStarting();

private:
    void applyEnableRule();
    void sectionClicked(ReportSection clicked);

    TQfnMessageService& mMessages;
    QRadioButton* mSummary = nullptr;                 // Page_R1
    QRadioButton* mFull = nullptr;                    // Page_R2
    QCheckBox* mSystemData = nullptr;                 // Page_R2b
    QCheckBox* mChartPages = nullptr;                 // Page_R2c
    std::array<QCheckBox*, ChartPageCount> mCharts{}; // G1..G6
    QComboBox* mExportFormat = nullptr;               // ExportSelection
    bool mDutyCycleOffered = true;
};
