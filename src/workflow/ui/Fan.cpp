/*
 * Builds and runs the project window: an introduction panel, the five step pages in a tab control,
 * the two graph screens and a button panel, wired to the WizardNavigation and the system editor.
 * Most buttons, tab changes and panel signals go through run(). run() reads the controls into the
 * editor, asks the navigation for a WindowUpdate and applies it in the update's field order; a
 * close in the update must then pass tryClose. The editor's values are the shared state: controls
 * are collected into them before requests and shown from them after loads. Charts are rebuilt per
 * system and held back until a graph screen is visible.
 */
#include "Fan.h"

#include "ChartDrawing.h"
#include "CustomerPage.h"
#include "DisplayContext.h"
#include "GraphScreen.h"
#include "IntroductionPanel.h"
#include "ProgramCore.h"
#include "ProgramNames.h"
#include "ProjectOverviewPanel.h"
#include "QfnEnergyUiHelper.h"
#include "ReportChoices.h"
#include "ReportCommand.h"
#include "ReportPage.h"
#include "ReportPort.h"
#include "ResultsPanels.h"
#include "SystemEditorPanel.h"
#include "UiLists.h"
#include "UtilityPage.h"

#include <QApplication>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A page whose content may be taller than the window scrolls.
QScrollArea* scrolling(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace

// buildWindow makes the controls, showFields and showControls fill them from the editor, and
// collectControls reads them back, so editor and controls agree before the first request.
TFanForm::TFanForm(ProgramCore& core, MessageService& messages, ReportPort& reports,
                   FanFormCommands commands, QWidget* parent)
    : QDialog(parent), mCore(core), mMessages(messages), mCommands(std::move(commands)),
      mEditor(EditorContext{core.Parameters(), core.Project(), core.State().systemCount,
                            core.State().modified, core.EditBuffer(0), messages, core.Switches()}),
      mNavigation(mEditor, messages) {
    setObjectName(QStringLiteral("FanForm"));
    setWindowTitle(ProgramTitle);
    mReports = &reports;
    // While a report is prepared the window shows the system being printed. The window and
    // the program's port are made once and live until the program ends.
    reports.setSystemShown([this](int systemIndex) { ShowReportSystem(systemIndex); });
    buildWindow(reports);
    mEditor.showFields();
    showControls();
    // Every list of the window starts on its first item; the editor takes what they show.
    for (QComboBox* list : findChildren<QComboBox*>()) {
        if (!list->isEditable() && list->currentIndex() < 0 && list->count() > 0) {
            // The blocker keeps the lists' change signals quiet; collectControls below reads the
            // chosen items in one pass.
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(0);
        }
    }
    collectControls();
}

TFanForm::~TFanForm() = default;

void TFanForm::buildIntroduction() {
    mIntroduction = new IntroductionPanel(this);
    connect(mIntroduction, &IntroductionPanel::startProject, this,
            [this] { run([this] { return mNavigation.startProject(); }); });
    connect(mIntroduction, &IntroductionPanel::helpRequested, this, [this] {
        if (mCommands.help) {
            mCommands.help(IntroductionHelpTopic);
        }
    });
    connect(mIntroduction, &IntroductionPanel::mainMenu, this,
            [this] { run([this] { return mNavigation.mainMenu(); }); });
}

void TFanForm::buildCustomerAndUtilityPages(const FeatureSwitches& switches) {
    mCustomer = new CustomerPage(switches, mPages);
    // Only user typing arrives here: the customer fields go into the editor's values and the
    // project is marked changed.
    connect(mCustomer, &CustomerPage::edited, this, [this] {
        mCustomer->collect(mEditor.values().customer);
        mEditor.markModified();
    });
    // This arrives before edited() for the same keystroke. The tree's project node and the
    // projectNameChanged command follow the new name at once, and edited() then marks the change.
    connect(mCustomer, &CustomerPage::projectNameEdited, this, [this] {
        mCustomer->collect(mEditor.values().customer);
        mOverview->tree().setProjectName(ProjectName());
        if (mCommands.projectNameChanged) {
            mCommands.projectNameChanged();
        }
    });
    connect(mCustomer, &CustomerPage::editContactInformation, this, [this] {
        if (mCommands.editReport) {
            mCommands.editReport();
        }
    });
    mUtility = new UtilityPage(mEditor, switches, mPages);
    connect(mUtility, &UtilityPage::edited, this, [this] { mEditor.markModified(); });
    // After the utility page restores its values, the editor panel is shown again from the editor.
    connect(mUtility, &UtilityPage::restored, this, [this] { mEditorPanel->showValues(); });
}

QWidget* TFanForm::buildStep3(const FeatureSwitches& switches) {
    auto* step3 = new QWidget(mPages);
    auto* step3Layout = new QVBoxLayout(step3);
    step3Layout->setContentsMargins(0, 0, 0, 0);
    mEditorPanel = new SystemEditorPanel(mEditor, switches, step3);
    connect(mEditorPanel, &SystemEditorPanel::hoursModeChanged, this, [this](bool perYear) {
        run([this, perYear] { return mNavigation.hoursModeChanged(perYear); });
    });
    connect(mEditorPanel, &SystemEditorPanel::graphRequested, this,
            [this] { run([this] { return mNavigation.editorGraphClicked(); }); });
    step3Layout->addWidget(mEditorPanel);
    mOverview =
        new ProjectOverviewPanel(SystemsTreeContext{mCore.Project(), mCore.State().systemCount,
                                                    mCore.Preferences(), switches},
                                 step3);
    // A system's texts are refreshed after every system took the Step 2 values.
    mOverview->tree().setResultsRefresher([this](int i) {
        // The editor is left with system i as its current system after each call.
        mEditor.setCurrentSystem(i);
        return mEditor.refreshResults(mCore.Preferences());
    });
    connect(mOverview, &ProjectOverviewPanel::selectionShown, this, &TFanForm::selectionShown);
    connect(mOverview, &ProjectOverviewPanel::actionRequested, this, &TFanForm::overviewAction);
    // A drop changes the order the project is saved and reported in.
    connect(mOverview->treeWidget(), &SystemsTreeWidget::dropped, this, &TFanForm::keepSystemOrder);
    // true tells the navigation that a double click started the edit.
    connect(mOverview, &ProjectOverviewPanel::editByDoubleClick, this,
            [this] { run([this] { return mNavigation.editSystemClicked(true); }); });
    step3Layout->addWidget(mOverview, 1);
    step3Layout->addStretch();
    return step3;
}

QWidget* TFanForm::buildStep4(const FeatureSwitches& switches) {
    auto* step4 = new QWidget(mPages);
    auto* step4Layout = new QVBoxLayout(step4);
    step4Layout->setContentsMargins(0, 0, 0, 0);
    mProjectResults = new ProjectResultsPanel(switches, step4);
    mSystemCalculation = new SystemCalculationPanel(switches, step4);
    step4Layout->addWidget(mProjectResults);
    step4Layout->addWidget(mSystemCalculation);
    step4Layout->addStretch();
    // One handler for both results panels: a graph tab request from either goes to graphClicked.
    const auto graph = [this](GraphTab tab) {
        run([this, tab] { return mNavigation.graphClicked(tab); });
    };
    connect(mProjectResults, &ProjectResultsPanel::graphRequested, this, graph);
    connect(mSystemCalculation, &SystemCalculationPanel::graphRequested, this, graph);
    connect(mProjectResults, &ProjectResultsPanel::projectPaybackGraphRequested, this,
            [this] { run([this] { return mNavigation.projectPaybackGraphClicked(); }); });
    connect(mProjectResults, &ProjectResultsPanel::systemCalculationRequested, this,
            [this] { run([this] { return mNavigation.resultsSystemCalculationClicked(); }); });
    connect(mProjectResults, &ProjectResultsPanel::editViewSystemRequested, this,
            [this] { run([this] { return mNavigation.resultsEditViewClicked(); }); });
    connect(mProjectResults, &ProjectResultsPanel::definedSystemChosen, this, [this](int system) {
        // Controls are read first, so pending edits reach the editor before the tree's selection
        // changes.
        collectControls();
        mOverview->showSelection(
            mOverview->tree().chooseDefinedSystem(system, mOverview->activeTab()));
    });
    connect(mProjectResults, &ProjectResultsPanel::carbonFootprintSettingsRequested, this, [this] {
        if (mCommands.carbonFootprintSettings) {
            mCommands.carbonFootprintSettings();
        }
        // The setup may have changed the CO2 factors: Step 4 is shown again.
        collectControls();
        mEditor.collectFields();
        refreshResults();
    });
    return step4;
}

void TFanForm::buildReportPage(ReportPort& reports, const FeatureSwitches& switches) {
    mReport = new ReportPage(reports, mMessages, switches, mPages);
    mReport->setSpreadsheetSource(
        {[this] {
             // Rows come from the read buffer in the kept system order, formatted with the user's
             // preferences.
             return resultsTable(mCore.Project(), mCore.ReadBuffer(),
                                 displayContext(mCore.Preferences(), mCore.Switches()),
                                 mCore.SystemOrder());
         },
         [this] {
             // The suggested spreadsheet path: beside the project file, or in the dialog folder
             // while the project has no path.
             const OpenProjectState& state = mCore.State();
             const QString folder =
                 state.path.isEmpty() ? state.dialogFolder : QFileInfo(state.path).absolutePath();
             return QDir(folder).filePath(reportBaseName(state.path));
         }});
    connect(mReport, &ReportPage::saveRequested, this, [this] { saveProject(mCommands.save); });
    connect(mReport, &ReportPage::saveAsRequested, this, [this] { saveProject(mCommands.saveAs); });
    connect(mReport, &ReportPage::editReportRequested, this, [this] {
        if (mCommands.editReport) {
            mCommands.editReport();
        }
    });
    connect(mReport, &ReportPage::reportStarting, this, [this] {
        // The read buffer is filled from the controls' current values before a report starts.
        collectControls();
        mEditor.fillWindowValues(mCore.ReadBuffer());
    });
}

void TFanForm::buildGraphScreens(const FeatureSwitches& switches, QWidget* main) {
    // The system graphs are told whether the DutyCycle switch is on.
    mSystemGraphs =
        GraphScreen::systemGraphs(!switches.IsSwitchOff(FeatureSwitch::DutyCycle), main);
    mProjectGraphs = GraphScreen::projectGraphs(main);
    for (GraphScreen* screen : {mSystemGraphs, mProjectGraphs}) {
        connect(screen, &GraphScreen::goBack, this,
                [this] { run([this] { return mNavigation.graphGoBackClicked(); }); });
    }
}

void TFanForm::buildWindow(ReportPort& reports) {
    const FeatureSwitches& switches = mCore.Switches();
    buildIntroduction();

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("MainPage"));
    mPages = new QTabWidget(main);
    mPages->setObjectName(QStringLiteral("PageControl1"));
    buildCustomerAndUtilityPages(switches);
    QWidget* step3 = buildStep3(switches);
    QWidget* step4 = buildStep4(switches);
    buildReportPage(reports, switches);

    // Tabs are added in Step1 to Step5 order, so a tab index equals its page constant. The
    // single-system captions are replaced in ShowForProject.
    mPages->addTab(mCustomer, pageCaption(Step1, false));
    mPages->addTab(mUtility, pageCaption(Step2, false));
    mPages->addTab(scrolling(step3, mPages), pageCaption(Step3, false));
    mPages->addTab(scrolling(step4, mPages), pageCaption(Step4, false));
    mPages->addTab(mReport, pageCaption(Step5, false));
    connect(mPages, &QTabWidget::currentChanged, this, [this](int page) {
        // mApplying is set while apply() runs, so only the user's tab changes reach pageChanged.
        if (!mApplying) {
            run([this, page] { return mNavigation.pageChanged(page); });
        }
    });

    buildGraphScreens(switches, main);

    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // Both graph screens and the pages share the main area; the PageArea group's state switches
    // among them.
    mainLayout->addWidget(mProjectGraphs, 1);
    mainLayout->addWidget(mSystemGraphs, 1);
    mainLayout->addWidget(mPages, 1);
    mainLayout->addWidget(buildButtonPanel());

    // The report reads the prepared-for lines from here.
    mPreparedFor = new QPlainTextEdit(this);
    mPreparedFor->setObjectName(QStringLiteral("PrepForMemo"));
    mPreparedFor->setReadOnly(true);
    mPreparedFor->hide();

    auto* window = new QVBoxLayout(this);
    window->addWidget(mIntroduction, 1);
    window->addWidget(main, 1);
    // Before the first showing nothing but the pages is visible.
    for (const ScreenGroup group :
         {ScreenGroup::WindowContent, ScreenGroup::PageArea, ScreenGroup::Step3Content,
          ScreenGroup::Step4Content, ScreenGroup::RightButtons, ScreenGroup::HelpRow}) {
        // State 0 comes before any defined state. main, the pages and the button panel are then
        // shown by hand. LastButton and HoursMode are left as they are.
        switchGroup(group, 0);
    }
    main->show();
    mPages->show();
    findChild<QWidget*>(QStringLiteral("ButtonPanel"))->show();
    resize(1180, 780); // the five step captions side by side
}

QWidget* TFanForm::buildButtonPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ButtonPanel"));

    auto* helpRow = new QWidget(panel);
    helpRow->setObjectName(QStringLiteral("ButtonPanel2"));
    auto* help = button(QStringLiteral("&Help"), "btnHelp", helpRow);
    // "&Continue" shares the row and has the C, and the editor's captions take the other
    // letters of the word: a key shared by two controls only moves the focus between them.
    auto* calculator = button(QStringLiteral("Calculator"), "btnCalculator", helpRow);
    connect(help, &QPushButton::clicked, this, [this] {
        if (mCommands.help) {
            mCommands.help(mNavigation.helpTopic());
        }
    });
    connect(calculator, &QPushButton::clicked, this, [this] {
        if (mCommands.calculator) {
            mCommands.calculator();
        }
    });
    auto* helpLayout = new QHBoxLayout(helpRow);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    helpLayout->addWidget(help);
    helpLayout->addWidget(calculator);

    // The three right button rows; one is shown at a time.
    const auto row = [panel](const char* name, QPushButton* first, QPushButton* second) {
        auto* r = new QWidget(panel);
        r->setObjectName(QLatin1String(name));
        first->setParent(r);
        second->setParent(r);
        auto* layout = new QHBoxLayout(r);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(second);
        layout->addWidget(first);
        return r;
    };
    auto* add = button(QStringLiteral("&Add System"), "btnAddSystem", panel);
    auto* addBack = button(QStringLiteral("&Go Back"), "btnAddSystem_GoBack", panel);
    auto* update = button(QStringLiteral("&Update System"), "btnUpdateSystem", panel);
    auto* updateBack = button(QStringLiteral("&Go Back"), "btnUpdateSystem_GoBack", panel);
    // It starts as Continue; for the LastButton group, switchGroup changes only this text.
    mLastButton = button(lastButtonText(ScreenState::ContinueButton), "btnContinue", panel);
    auto* back = button(QStringLiteral("&Go Back"), "btnGoBack", panel);
    connect(add, &QPushButton::clicked, this,
            [this] { run([this] { return mNavigation.editorAddClicked(); }); });
    connect(update, &QPushButton::clicked, this,
            [this] { run([this] { return mNavigation.editorUpdateClicked(); }); });
    // Both editor Go Back buttons make the same request.
    for (QPushButton* b : {addBack, updateBack}) {
        connect(b, &QPushButton::clicked, this,
                [this] { run([this] { return mNavigation.editorGoBackClicked(); }); });
    }
    connect(mLastButton, &QPushButton::clicked, this,
            [this] { run([this] { return mNavigation.lastButtonClicked(); }); });
    connect(back, &QPushButton::clicked, this,
            [this] { run([this] { return mNavigation.goBackClicked(); }); });

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(helpRow);
    layout->addStretch();
    layout->addWidget(row("pnlAddSystemButtons", add, addBack));
    layout->addWidget(row("StandardButtonBar", mLastButton, back));
    layout->addWidget(row("pnlUpdateSystemButtons", update, updateBack));
    return panel;
}

// LastButton has no controls to hide; its state only picks the caption. Other groups show the
// controls their state lists and hide the rest of the group, and names with no matching child are
// passed over.
void TFanForm::switchGroup(ScreenGroup group, int state) {
    if (group == ScreenGroup::LastButton) {
        mLastButton->setText(lastButtonText(state));
        return;
    }
    const QStringList shown = shownControls(group, state);
    for (const QString& name : groupControls(group)) {
        if (auto* control = findChild<QWidget*>(name)) {
            control->setVisible(shown.contains(name));
        }
    }
    // Charts held back while the graph screens were hidden are drawn once either screen is
    // switched on.
    if (group == ScreenGroup::PageArea &&
        (state == ScreenState::SystemGraph || state == ScreenState::ProjectGraph)) {
        flushCharts();
    }
}

void TFanForm::collectControls() {
    // A focused field inside this window is checked as if it were left. The editor panel checks it
    // first, and the utility page checks it when the panel's check returns false. Then every page
    // is read.
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && isAncestorOf(focus)) {
        if (!mEditorPanel->recheckField(focus)) {
            mUtility->recheckField(focus);
        }
    }
    readControls();
}

// Reads the pages without checking the focused field; changeEvent relies on this.
void TFanForm::readControls() {
    EditorValues& values = mEditor.values();
    mCustomer->collect(values.customer);
    mUtility->collect();
    mEditorPanel->collect();
}

void TFanForm::ShowReportSystem(int systemIndex) {
    // Only multi-system projects (mode 1) follow the report, and a system that is already current
    // needs nothing.
    if (mCore.State().mode != 1 || systemIndex == mEditor.currentSystem()) {
        return;
    }
    collectControls();
    SystemsTreeController& tree = mOverview->tree();
    // A system without a node in the tree leaves the selection as it is.
    if (tree.selectNodeOfSystem(systemIndex)) {
        mOverview->showSelection(tree.handleSelection(mOverview->activeTab()));
    }
}

void TFanForm::showControls() {
    mCustomer->showValues(mEditor.values().customer);
    mUtility->showValues();
    mEditorPanel->showValues();
}

void TFanForm::refreshResults() {
    // A system that cannot be brought up to date leaves every label and chart as it is.
    if (const std::optional<ResultTexts> texts = mEditor.refreshResults(mCore.Preferences())) {
        mSystemCalculation->showResults(*texts);
        mProjectResults->showResults(*texts);
        mSystemGraphs->showResultSlots(texts->resultSlots);
        mProjectGraphs->showResultSlots(texts->resultSlots);
    }
    // The project name and charts are refreshed even when the result texts could not be.
    mProjectResults->setProjectName(ProjectName());
    showCharts(mEditor.currentSystem());
}

// Both Step 4 panels get the cleared result slots, and the overview clears its own results.
void TFanForm::clearResults() {
    const ResultSlots cleared = clearedResultSlots();
    mSystemCalculation->showSlots(cleared);
    mProjectResults->showSlots(cleared);
    mOverview->clearResults();
}

void TFanForm::showCharts(int systemIndex) {
    std::optional<SystemCharts> charts =
        rebuildCharts(mCore.Project(), systemIndex,
                      displayContext(mCore.Preferences(), mCore.Switches()), ProjectName());
    // Without charts for the system, the shown charts stay.
    if (!charts) {
        return;
    }
    // The overview's duty chart is drawn at once. The graph screens' charts wait in
    // mPendingCharts, and a newer rebuild replaces any not yet drawn.
    if (const ChartDescription* duty = findChart(*charts, ChartName::chtDutyCycle)) {
        mOverview->showDutyChart(*duty);
    }
    mPendingCharts = std::move(charts);
    if (mSystemGraphs->isVisible() || mProjectGraphs->isVisible()) {
        flushCharts();
    }
}

void TFanForm::flushCharts() {
    if (mPendingCharts) {
        mSystemGraphs->showCharts(*mPendingCharts);
        mProjectGraphs->showCharts(*mPendingCharts);
        mPendingCharts.reset();
    }
}

void TFanForm::selectionShown(const OverviewSelection& selection) {
    // A current system of 0 or less from the overview means NoSystem.
    mEditor.setCurrentSystem(selection.currentSystem > 0 ? selection.currentSystem : NoSystem);
    if (selection.editorApplicationType) {
        mEditor.selectApplicationType(*selection.editorApplicationType);
        if (auto* type = mEditorPanel->findChild<QComboBox*>(QStringLiteral("AppType"))) {
            // The list is set to the editor's type with its change signal quiet, so the selection
            // is not taken as a user choice.
            const QSignalBlocker quiet(type);
            SelectCode(type, *selection.editorApplicationType);
        }
        mEditorPanel->showApplicationPanels();
    }
    mProjectResults->setDefinedSystems(selection.definedSystems);
    // Without results in the selection, the labels and charts keep what they show.
    if (selection.results) {
        mSystemCalculation->showResults(*selection.results);
        mProjectResults->showResults(*selection.results);
        mSystemGraphs->showResultSlots(selection.results->resultSlots);
        mProjectGraphs->showResultSlots(selection.results->resultSlots);
        showCharts(selection.currentSystem);
    }
}

void TFanForm::keepSystemOrder() {
    // A multi-system project keeps the tree's order; otherwise an empty order is set.
    mCore.SetSystemOrder(mCore.State().mode == 1 ? mOverview->tree().orderList()
                                                 : std::vector<int>{});
}

void TFanForm::applyTree(const WindowUpdate& update) {
    SystemsTreeController& tree = mOverview->tree();
    const OverviewTab tab = mOverview->activeTab();
    bool handle = update.handleSelection;
    // A removal shows its own selection. No further handling follows, and a rebuild asked for in
    // the same update is not done.
    if (update.deleteNode > 0) {
        // The removal rebuilds the tree itself when no system is left.
        mOverview->showSelection(
            tree.systemRemoved(update.deleteNode, mEditor.currentSystem(), tab));
        handle = false;
    } else if (update.rebuildTree) {
        tree.setProjectName(ProjectName());
        mOverview->showSelection(tree.rebuildWithAllSystems(tab));
    }
    if (update.buildTree) {
        tree.buildTree();
    }
    // A new node is selected and the selection is handled once the tree changes are done.
    if (update.addNode > 0) {
        tree.addNodeForSystem(update.addNode);
        tree.selectNodeOfSystem(update.addNode);
        handle = true;
    }
    if (update.refreshNode > 0) {
        tree.refreshNodeOfSystem(update.refreshNode);
        handle = true;
    }
    if (handle) {
        mOverview->handleSelection();
    }
    // Called from every apply(), so the kept order follows the tree after each update.
    keepSystemOrder();
}

void TFanForm::overviewAction(TreeAction action) {
    switch (action) {
    case TreeAction::AddSystem:
        run([this] { return mNavigation.addSystemClicked(); });
        break;
    case TreeAction::EditSystem:
        run([this] { return mNavigation.editSystemClicked(); });
        break;
    case TreeAction::SystemCalculation:
        run([this] { return mNavigation.systemCalculationClicked(); });
        break;
    case TreeAction::RemoveSystem:
        run([this] { return mNavigation.removeSystemClicked(); });
        break;
    case TreeAction::Print: {
        // Print bypasses run(). The report is printed only when the update is not refused and Step
        // 5 is active, after the editor's values go to the read buffer.
        collectControls();
        const WindowUpdate update = mNavigation.printClicked();
        apply(update);
        if (!update.refused && mNavigation.page() == Step5) {
            mEditor.fillWindowValues(mCore.ReadBuffer());
            mReports->PrintReport(mReport->choices());
        }
        break;
    }
    }
}

void TFanForm::run(const std::function<WindowUpdate()>& request) {
    // Controls are read first, so the navigation decides on what the window shows. A close in the
    // update still has to pass tryClose, which asks the navigation again.
    collectControls();
    const WindowUpdate update = request();
    apply(update);
    if (update.close && tryClose()) {
        done(QDialog::Rejected);
    }
}

void TFanForm::apply(const WindowUpdate& update) {
    // Held for the whole apply, so tab changes made here are not taken for user clicks.
    mApplying = true;
    for (const GroupChange& change : update.groups) {
        switchGroup(change.group, change.state);
    }
    if (update.showAllFields) {
        showControls();
    }
    if (update.preparedFor) {
        mPreparedFor->setPlainText(update.preparedFor->join(QLatin1Char('\n')));
    }
    if (update.systemCounter) {
        ShowSystemCounter(*update.systemCounter);
    }
    if (update.step4ProjectName) {
        mProjectResults->setProjectName(ProjectName());
    }
    if (update.clearResults) {
        clearResults();
    }
    // The tree is applied after results are cleared and before they are refreshed.
    applyTree(update);
    if (update.refreshResults) {
        refreshResults();
    }
    if (update.graphTab) {
        mSystemGraphs->selectTab(*update.graphTab);
    }
    if (update.page) {
        mPages->setCurrentIndex(*update.page);
    }
    // The editor's labels and panels follow every request.
    mEditorPanel->showDutyCycle();
    mEditorPanel->showApplicationPanels();
    if (update.focusProjectName) {
        mCustomer->projectNameField()->setFocus();
    }
    mApplying = false;
}

void TFanForm::ShowForProject() {
    OpenProjectState& state = mCore.State();
    const TReg& settings = mCore.Settings();
    // Mode 1 is a multi-system project.
    const bool multi = state.mode == 1;
    mReport->showChoices(loadReportChoices(settings, mCore.Switches()));
    const bool introduction = loadIntroductionScreen(settings, mCore.Preferences().Values().L2);
    mIntroduction->setShowIntroduction(introduction);
    mIntroduction->setMultiSystem(multi);
    const UserPreferences& preferences = mCore.Preferences();
    mUtility->setCurrency(preferences.CurrencySymbol());
    mEditorPanel->setUnits(preferences.CurrencySymbol(), mCore.Project().PowerInKw(),
                           preferences.Values().Metric);
    mEditorPanel->setCustomCurveTitles(preferences.Values().Custom1Title,
                                       preferences.Values().Custom2Title);
    mCustomer->setHeading(pageHeading(Step1, multi));
    // Captions are set on each showing, because the project kind can differ from the last one.
    for (int page = Step1; page <= Step5; ++page) {
        mPages->setTabText(page, pageCaption(page, multi));
    }

    mOverview->tree().setMultiSystem(multi);
    mOverview->tree().setProjectName(ProjectName());
    mSystemGraphs->showAllYears();
    mProjectGraphs->showAllYears();

    ShowRequest request;
    request.multiSystem = multi;
    request.openedProject = state.openedFlag == 1;
    request.newProject = state.newProjectFlag;
    request.application = state.chosenApplication;
    request.showIntroduction = introduction;
    // The window takes the choice of a new project over once.
    state.newProjectFlag = false;
    apply(mNavigation.show(request));
    // The editor's Graph button follows the project kind that show() has just taken.
    mEditorPanel->setGraphButtonVisible(mNavigation.editorGraphButtonVisible());
}

void TFanForm::ShowModal() {
    ShowForProject();
    exec();
}

// The close check reads the controls, asks the navigation and applies its update, which may show
// Step 3 after a failed duty cycle. Only an accepted close stores the report choices and
// introduction setting and writes the editor's values to the read buffer.
bool TFanForm::tryClose() {
    collectControls();
    const WindowUpdate update = mNavigation.closeRequested();
    apply(update);
    if (update.refused || !update.close) {
        return false;
    }
    saveReportChoices(mReport->choices(), mCore.Settings());
    saveIntroductionScreen(mIntroduction->showIntroduction(), mCore.Settings());
    mEditor.fillWindowValues(mCore.ReadBuffer());
    return true;
}

void TFanForm::closeEvent(QCloseEvent* event) {
    // A hidden window closes without the check.
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (tryClose()) {
        event->accept();
        done(QDialog::Rejected);
    } else {
        // A refused close leaves the window open on the page the update showed.
        event->ignore();
    }
}

void TFanForm::reject() {
    // Escape closes the window like its close box, with the same check.
    if (tryClose()) {
        done(QDialog::Rejected);
    }
}

void TFanForm::changeEvent(QEvent* event) {
    // Only a deactivation while the window is shown reads the values.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        // The user only looks away: the field being typed in is checked when it is left.
        readControls();
        mEditor.collectFields();
    }
    QDialog::changeEvent(event);
}

// Controls are read and written to the read buffer before the save command runs; with no command
// set, nothing is saved.
void TFanForm::saveProject(const std::function<void()>& save) {
    collectControls();
    mEditor.fillWindowValues(mCore.ReadBuffer());
    if (save) {
        save();
    }
}

// Empties the customer fields without marking the project changed: no edited signal is sent.
void TFanForm::ClearStep1() {
    mEditor.values().customer = {};
    mCustomer->showValues(mEditor.values().customer);
}

// Returns the mode the editor reports for the opened data, after the controls show it.
int TFanForm::ShowOpenedProjectData() {
    const int mode = mEditor.showOpenedProjectData(mCore.ReadBuffer());
    showControls();
    return mode;
}

void TFanForm::LoadSystem1() {
    mEditor.loadSystem(1);
    showControls();
}

void TFanForm::ShowSystemCounter(int count) {
    // The count is kept and shown by the overview.
    mSystemCounter = count;
    mOverview->setSystemCount(count);
}

QString TFanForm::ProjectName() const {
    return mEditor.values().customer.projectName;
}
