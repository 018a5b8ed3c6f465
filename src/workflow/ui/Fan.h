#pragma once
// The project window (TFanForm): the five steps of an estimate in one window. It binds its
// controls to the system editor and the navigation rules of WizardNavigation, applies
// each request's WindowUpdate, and is the project window the project lifecycle shows.

#include "ChartDescription.h"
#include "ProjectLifecycle.h"
#include "SystemEditor.h"
#include "SystemsTreeController.h"
#include "WizardNavigation.h"

#include <QDialog>

#include <functional>
#include <optional>

class CustomerPage;
class GraphScreen;
class IntroductionPanel;
class ProjectOverviewPanel;
class ProjectResultsPanel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class ReportPage;
class SystemCalculationPanel;
class SystemEditorPanel;
class ProgramCore;
class ReportPort;
class UtilityPage;

// What the window asks of the rest of the program.
struct FanFormCommands {
    std::function<void(const QString& topic)> help;
    std::function<void()> calculator;
    std::function<void()> editReport; // Program Setup on its "Report Layout" page
    std::function<void()> save;
    std::function<void()> saveAs;
    std::function<void()> projectNameChanged;
    std::function<void()> carbonFootprintSettings; // Program Setup on "Carbon Footprint"
};

class TFanForm : public QDialog, public ProjectWindowPort {
    Q_OBJECT
public:
    TFanForm(ProgramCore& core, MessageService& messages, ReportPort& reports,
             FanFormCommands commands, QWidget* parent = nullptr);
    ~TFanForm() override;

    void ClearStep1() override;
    int ShowOpenedProjectData() override;
    void LoadSystem1() override;
    void ShowSystemCounter(int count) override;
    // Prepares the window for the project (ShowForProject) and runs it until it closes.
    void ShowModal() override;

    // Every step of showing the window for the open project, without running it.
    void ShowForProject();
    // Selects the system a report run has moved to and shows its data and results, as a
    // choice in "Defined Systems" does; a single-system project shows its one system
    // throughout.
    void ShowReportSystem(int systemIndex);
    QString ProjectName() const;

    SystemEditor& editor() { return mEditor; }
    WizardNavigation& navigation() { return mNavigation; }
    QTabWidget* pages() const { return mPages; }
    ProjectOverviewPanel* overview() const { return mOverview; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    // The window in parts: the introduction, the five steps, the graph screens.
    void buildWindow(ReportPort& reports);
    void buildIntroduction();
    void buildCustomerAndUtilityPages(const FeatureSwitches& switches);
    QWidget* buildStep3(const FeatureSwitches& switches);
    QWidget* buildStep4(const FeatureSwitches& switches);
    void buildReportPage(ReportPort& reports, const FeatureSwitches& switches);
    void buildGraphScreens(const FeatureSwitches& switches, QWidget* main);
    QWidget* buildButtonPanel();
    // One request of the navigation: the controls go to the editor first, the update is
    // applied, and a close it asks for is attempted.
    void run(const std::function<WindowUpdate()>& request);
    void apply(const WindowUpdate& update);
    // The guarded close: false (and Step 3 shown) while the duty cycle fails; otherwise
    // the report choices and the window's values are kept.
    bool tryClose();
    void switchGroup(ScreenGroup group, int state);
    // The controls into the editor's values; a number field that has the focus is checked
    // first, as if it were left.
    void collectControls();
    void readControls();
    void showControls();
    void refreshResults();
    void clearResults();
    // The tree's part of an update, in the order the tree asks for.
    void applyTree(const WindowUpdate& update);
    // A handled selection: the editor's current system and type, the Step 4 list and
    // texts, and the charts of the selected system.
    void selectionShown(const OverviewSelection& selection);
    void showCharts(int systemIndex);
    // The graph screens draw the rebuilt charts when they are shown; a selection that
    // changes while they are hidden costs no drawing.
    void flushCharts();
    // The order list of the core follows the tree.
    void keepSystemOrder();
    void overviewAction(TreeAction action);
    void saveProject(const std::function<void()>& save);

    ProgramCore& mCore;
    MessageService& mMessages;
    FanFormCommands mCommands;
    SystemEditor mEditor;
    WizardNavigation mNavigation;
    bool mApplying = false;
    int mSystemCounter = 0;

    IntroductionPanel* mIntroduction = nullptr;
    QTabWidget* mPages = nullptr; // PageControl1
    CustomerPage* mCustomer = nullptr;
    UtilityPage* mUtility = nullptr;
    SystemEditorPanel* mEditorPanel = nullptr;            // pnlStp3_EditSyst
    ProjectOverviewPanel* mOverview = nullptr;            // pnlStp3_ProjMgmt
    ProjectResultsPanel* mProjectResults = nullptr;       // pnlStp4_Over
    SystemCalculationPanel* mSystemCalculation = nullptr; // pnlStp4_SystCalc
    ReportPage* mReport = nullptr;
    GraphScreen* mSystemGraphs = nullptr;
    GraphScreen* mProjectGraphs = nullptr;
    QPushButton* mLastButton = nullptr;     // "&Continue" or "&Close"
    QPlainTextEdit* mPreparedFor = nullptr; // PrepForMemo
    ReportPort* mReports = nullptr;
    std::optional<SystemCharts> mPendingCharts; // not yet drawn on the graph screens
};
