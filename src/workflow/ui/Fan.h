#pragma once
// The project window (TFanForm): the five steps of an estimate in one window. It binds its
// controls to the system editor and the navigation rules of WizardNavigation, applies
// each request's WindowUpdate, and is the project window the project lifecycle shows.

#include "SystemEditor.h"
#include "TQfnProjectLifecycle.h"
#include "WizardNavigation.h"

#include <QDialog>

#include <functional>

class CustomerPage;
class GraphScreen;
class IntroductionPanel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class ReportPage;
class SystemEditorPanel;
class TQfnProgramCore;
class TQfnReportPort;
class UtilityPage;

// What the window asks of the rest of the program.
struct FanFormCommands {
    std::function<void(const QString& topic)> help;
    std::function<void()> calculator;
    std::function<void()> editReport; // Program Setup on its "Report Layout" page
    std::function<void()> save;
    std::function<void()> saveAs;
    std::function<void()> projectNameChanged;
};

class TFanForm : public QDialog, public TQfnProjectWindowPort {
    Q_OBJECT
public:
    TFanForm(TQfnProgramCore& core, TQfnMessageService& messages, TQfnReportPort& reports,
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
    QString ProjectName() const;

    SystemEditor& editor() { return mEditor; }
    WizardNavigation& navigation() { return mNavigation; }
    QTabWidget* pages() const { return mPages; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    void buildWindow(TQfnReportPort& reports);
    QWidget* buildButtonPanel();
    // One request of the navigation: the controls go to the editor first, the update is
    // applied, and a close it asks for is attempted.
    void run(const std::function<WindowUpdate()>& request);
    void apply(const WindowUpdate& update);
    // The guarded close: false (and Step 3 shown) while the duty cycle fails; otherwise
    // the report choices and the window's values are kept.
    bool tryClose();
    void switchGroup(ScreenGroup group, int state);
    void collectControls();
    void showControls();
    void refreshResults();
    void saveProject(const std::function<void()>& save);

    TQfnProgramCore& mCore;
    TQfnMessageService& mMessages;
    FanFormCommands mCommands;
    SystemEditor mEditor;
    WizardNavigation mNavigation;
    bool mApplying = false;
    int mSystemCounter = 0;

    IntroductionPanel* mIntroduction = nullptr;
    QTabWidget* mPages = nullptr; // PageControl1
    CustomerPage* mCustomer = nullptr;
    UtilityPage* mUtility = nullptr;
    SystemEditorPanel* mEditorPanel = nullptr; // pnlStp3_EditSyst
    ReportPage* mReport = nullptr;
    GraphScreen* mSystemGraphs = nullptr;
    GraphScreen* mProjectGraphs = nullptr;
    QPushButton* mLastButton = nullptr;     // "&Continue" or "&Close"
    QPlainTextEdit* mPreparedFor = nullptr; // PrepForMemo
};
