#pragma once
// The five steps of the project window without a window: which screen state each group of
// controls is in, which page is active, and what Continue, Go Back, a tab change, closing
// and the editor's buttons do, with the duty-cycle check that guards them. Each request
// returns a WindowUpdate that the window applies in its field order; messages go through
// the message service.

#include "SystemEditor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class MessageService;

// The pages of PageControl1.
inline constexpr int Step1 = 0;
inline constexpr int Step2 = 1;
inline constexpr int Step3 = 2;
inline constexpr int Step4 = 3;
inline constexpr int Step5 = 4;
inline constexpr int PageCount = 5;

// Groups of controls of which one state at a time is shown.
enum class ScreenGroup {
    WindowContent,
    PageArea,
    Step3Content,
    Step4Content,
    RightButtons,
    HelpRow,
    LastButton,
    HoursMode,
};
inline constexpr int ScreenGroupCount = 8;

namespace ScreenState {
// WindowContent
inline constexpr int Introduction = 1;
inline constexpr int MainContent = 2;
// PageArea
inline constexpr int ProjectGraph = 1;
inline constexpr int SystemGraph = 2;
inline constexpr int Pages = 3;
// Step3Content
inline constexpr int Editor = 1;
inline constexpr int ProjectOverview = 2;
// Step4Content
inline constexpr int OverviewProjectGraph = 1; // multi-system: the total payback graph bar
inline constexpr int OverviewGraphButtons = 2; // single-system: the six graph buttons
inline constexpr int SystemCalculation = 3;
// RightButtons
inline constexpr int AddButtons = 2;
inline constexpr int StandardBar = 3;
inline constexpr int UpdateButtons = 5;
// HelpRow
inline constexpr int HelpHidden = 1;
inline constexpr int HelpShown = 2;
// LastButton
inline constexpr int CloseButton = 1;
inline constexpr int ContinueButton = 2;
// HoursMode
inline constexpr int HoursPerDay = 1;
inline constexpr int HoursPerYear = 2;
} // namespace ScreenState

// The controls (objectName) of a group, and those a state shows; the others are hidden.
QStringList groupControls(ScreenGroup group);
QStringList shownControls(ScreenGroup group, int state);
// The text of the standard bar's last button: "&Close" or "&Continue".
QString lastButtonText(int state);

QString pageHeading(int page, bool multiSystem);
QString pageCaption(int page, bool multiSystem);
// The help topic of a page; "contents" for anything else.
QString helpTopic(int page);
inline const QString IntroductionHelpTopic = QStringLiteral("NEW_PROJECT");

inline const QString NoSystemsQuestion =
    QStringLiteral("This project does not contain any systems, would you like to add a system "
                   "to the active project?");

// The tabs of the system graph screen, in the order of its page control.
enum class GraphTab { DutyCycle, Payback, PowerRequired, EnergyUsage, EnergySavings, Co2Emissions };

struct GroupChange {
    ScreenGroup group;
    int state;
    friend bool operator==(const GroupChange&, const GroupChange&) = default;
};

// What the window does after a request, in this order: groups, fields, tree, results,
// page, close. After every request the duty-cycle labels and chart follow
// SystemEditor::dutyCycle() and the editor's panels SystemEditor::applicationPanels().
struct WindowUpdate {
    // The request was refused (a failed check, a declined question); what is listed below
    // still applies.
    bool refused = false;
    // Groups whose state changes, in order; a group already in the state is left out.
    std::vector<GroupChange> groups;
    // Every control takes its value from the editor's values() again (after a load, a show
    // or a restore); otherwise only what the request names changed.
    bool showAllFields = false;
    std::optional<QStringList> preparedFor; // the lines of PrepForMemo
    std::optional<int> systemCounter;       // the system counter label shows this count
    bool step4ProjectName = false;          // the Step 4 label repeats the project name
    // The systems tree, in this order.
    bool rebuildTree = false; // with all systems, then the selection handled
    bool buildTree = false;   // empty, with the categories (the first system is being added)
    int deleteNode = 0;       // the node of this system is deleted
    std::vector<std::pair<int, int>> repointNodes; // node of system first now names second
    int addNode = 0;                               // a node for this system is added and selected
    int refreshNode = 0; // text and category of this system's node follow the system
    bool handleSelection = false;
    // Results of the editor's current system (SystemEditor::refreshResults), or "N/A".
    bool refreshResults = false;
    bool clearResults = false;
    std::optional<GraphTab> graphTab; // selected on the system graph screen
    std::optional<int> page;          // the page to activate
    bool focusProjectName = false;
    bool close = false; // the window closes (it asks closeRequested first)
};

struct ShowRequest {
    bool multiSystem = false;
    bool openedProject = false; // opened from a file or shown again
    bool newProject = false;
    int application = 0;          // the type chosen for a new single-system project
    bool showIntroduction = true; // the "Show introduction screen" setting
};

class WizardNavigation {
public:
    WizardNavigation(SystemEditor& editor, MessageService& messages);

    int page() const { return mPage; }
    bool windowShown() const { return mShown; }
    bool returnToResults() const { return mReturnToResults; }
    // The state a group was last switched to (0 before the first switch).
    int groupState(ScreenGroup group) const;
    void setPageVisible(int page, bool visible);
    // The editor's duty-cycle "Graph" button: single-system projects only.
    bool editorGraphButtonVisible() const;

    WindowUpdate show(const ShowRequest& request);
    // The introduction's "&Start Project" and "&Main Menu".
    WindowUpdate startProject();
    WindowUpdate mainMenu();

    // The standard bar. The last button continues, or closes on the last page.
    WindowUpdate continueClicked();
    WindowUpdate goBackClicked();
    WindowUpdate lastButtonClicked();
    // A tab was clicked: the window has already changed the page.
    WindowUpdate pageChanged(int page);
    // The overview's "Print": Step 5 as if its tab was clicked; the window prints the
    // report unless the update is refused.
    WindowUpdate printClicked();
    // Close box, "&Close", "&Main Menu": refused (and Step 3 shown) while the duty cycle
    // fails; otherwise the window is set back to Step 1 and may close. It then writes the
    // report choices and the introduction setting.
    WindowUpdate closeRequested();

    // Project overview and systems tree.
    WindowUpdate addSystemClicked();
    WindowUpdate editSystemClicked(bool doubleClick = false);
    WindowUpdate removeSystemClicked();
    WindowUpdate systemCalculationClicked();
    // The editor's button rows.
    WindowUpdate editorAddClicked();
    WindowUpdate editorUpdateClicked();
    WindowUpdate editorGoBackClicked();
    WindowUpdate editorGraphClicked();
    WindowUpdate hoursModeChanged(bool perYear);

    // Step 4 and the graph screens.
    WindowUpdate resultsSystemCalculationClicked();
    WindowUpdate resultsEditViewClicked();
    WindowUpdate graphClicked(GraphTab tab);
    WindowUpdate projectPaybackGraphClicked();
    WindowUpdate graphGoBackClicked();

    // The help topic of the active page.
    QString helpTopic() const;

private:
    void setGroup(WindowUpdate& update, ScreenGroup group, int state);
    void activate(WindowUpdate& update, int page);
    void step3Default(WindowUpdate& update);
    void openEditor(WindowUpdate& update);
    void afterPageChange(WindowUpdate& update);
    void syncHoursMode(WindowUpdate& update);
    // The duty cycle checked with messages; a failure shows the editor on Step 3.
    bool dutyCyclePasses(WindowUpdate& update);
    void showDutyCycleFields(WindowUpdate& update);
    // Prepared-for lines, the single-system store and the results refresh of a page move.
    void leavePage(WindowUpdate& update);
    WindowUpdate move(bool forward);
    // In a multi-system project without systems: asks to add one (Yes opens the editor).
    bool hasSystems(WindowUpdate& update);
    void showSystemCalculation(WindowUpdate& update);
    int step4Overview() const;
    int lastVisiblePage() const;

    SystemEditor& mEditor;
    MessageService& mMessages;
    bool mMultiSystem = false;
    bool mShown = false;
    bool mReturnToResults = false;
    int mPage = Step1;
    std::array<bool, PageCount> mPageVisible{true, true, true, true, true};
    std::array<int, ScreenGroupCount> mGroupState{};
};
