/*
 * Turns each user action in the wizard (page tab, Continue/Back, close, system buttons, graph
 * buttons) into one WindowUpdate that tells the window which page to activate, which screen groups
 * to switch, and which tree and result refreshes to make. mGroupState keeps the state last sent
 * for each ScreenGroup, and setGroup adds a change only when the state really differs, so an
 * update holds just the differences. The layouts table maps each group and state to the control
 * names it shows. Duty-cycle checks go through SystemEditor, and a failure sends the user back to
 * the Step 3 editor with the update marked refused. show must run first: mShown gates pageChanged
 * and closeRequested.
 */
#include "WizardNavigation.h"

#include "MessageService.h"
#include "PreparedFor.h"

namespace {

using namespace ScreenState;

// One table row: while group is in state, the controls named in shown are visible; an empty list
// (HelpHidden) shows nothing.
struct GroupLayout {
    ScreenGroup group;
    int state;
    QStringList shown;
};

// Built once on the first call as a function-local static. Lookups take the first row matching
// group and state, so each pair should appear once.
const std::vector<GroupLayout>& layouts() {
    static const std::vector<GroupLayout> table{
        {ScreenGroup::WindowContent, Introduction, {"ProjectPanel"}},
        {ScreenGroup::WindowContent, MainContent, {"MainPage"}},
        {ScreenGroup::PageArea, ProjectGraph, {"GraphPanel2"}},
        {ScreenGroup::PageArea, SystemGraph, {"GraphPanel"}},
        {ScreenGroup::PageArea, Pages, {"PageControl1", "ButtonPanel"}},
        {ScreenGroup::Step3Content, Editor, {"pnlStp3_EditSyst"}},
        {ScreenGroup::Step3Content, ProjectOverview, {"pnlStp3_ProjMgmt"}},
        {ScreenGroup::Step4Content,
         OverviewProjectGraph,
         {"pnlStp4_Over", "pnlStp4_Over_Btns_Mult"}},
        {ScreenGroup::Step4Content, OverviewGraphButtons, {"pnlStp4_Over"}},
        {ScreenGroup::Step4Content, SystemCalculation, {"pnlStp4_SystCalc"}},
        {ScreenGroup::RightButtons, AddButtons, {"pnlAddSystemButtons"}},
        {ScreenGroup::RightButtons, StandardBar, {"StandardButtonBar"}},
        {ScreenGroup::RightButtons, UpdateButtons, {"pnlUpdateSystemButtons"}},
        {ScreenGroup::HelpRow, HelpHidden, {}},
        {ScreenGroup::HelpRow, HelpShown, {"ButtonPanel2"}},
        {ScreenGroup::HoursMode, HoursPerDay, {"Hrs1"}},
        {ScreenGroup::HoursMode, HoursPerYear, {"Hrs2"}},
    };
    return table;
}

// Index of the group's entry in mGroupState, taken straight from the enum value.
std::size_t slot(ScreenGroup group) {
    return static_cast<std::size_t>(group);
}

} // namespace

// Every control any state of the group can show, in table order, each name once. Step4Content, for
// example, gives pnlStp4_Over, pnlStp4_Over_Btns_Mult, pnlStp4_SystCalc, because pnlStp4_Over is
// shared by two states. A group with no rows, such as LastButton, gives an empty list.
QStringList groupControls(ScreenGroup group) {
    QStringList controls;
    for (const GroupLayout& l : layouts()) {
        if (l.group == group) {
            for (const QString& name : l.shown) {
                if (!controls.contains(name)) {
                    controls << name;
                }
            }
        }
    }
    return controls;
}

// Only the controls of that exact state; a pair not in the table gives an empty list, the same as
// HelpHidden.
QStringList shownControls(ScreenGroup group, int state) {
    for (const GroupLayout& l : layouts()) {
        if (l.group == group && l.state == state) {
            return l.shown;
        }
    }
    return {};
}

// Any state but CloseButton, including 0, gets the Continue text.
QString lastButtonText(int state) {
    return state == CloseButton ? QStringLiteral("&Close") : QStringLiteral("&Continue");
}

// Only the Step 1 and Step 3 headings depend on multiSystem; a page outside the five steps gets an
// empty heading.
QString pageHeading(int page, bool multiSystem) {
    switch (page) {
    case Step1:
        return multiSystem ? QStringLiteral("Project and Customer Information")
                           : QStringLiteral("Customer Information");
    case Step2:
        return QStringLiteral("Utility Information");
    case Step3:
        return multiSystem ? QStringLiteral("Define System(s) / Project Overview")
                           : QStringLiteral("Define System");
    case Step4:
        return QStringLiteral("Energy Estimation");
    case Step5:
        return QStringLiteral("View, Print or E-mail Energy Savings Estimation Report");
    default:
        return {};
    }
}

// Step 1 and Step 3 reuse their heading behind the number page + 1, so they follow the
// multi-system wording. Step 5's caption is shorter than its heading.
QString pageCaption(int page, bool multiSystem) {
    switch (page) {
    case Step1:
    case Step3:
        return QStringLiteral("Step %1. ").arg(page + 1) + pageHeading(page, multiSystem);
    case Step2:
        return QStringLiteral("Step 2. Utility Information");
    case Step4:
        return QStringLiteral("Step 4. Energy Estimation");
    case Step5:
        return QStringLiteral("Step 5. Final Report");
    default:
        return {};
    }
}

// Pages from Step1 through Step5 map to "Step_" plus page + 1; any other value falls back to the
// contents topic.
QString helpTopic(int page) {
    return page >= Step1 && page <= Step5 ? QStringLiteral("Step_%1").arg(page + 1)
                                          : QStringLiteral("contents");
}

WizardNavigation::WizardNavigation(SystemEditor& editor, MessageService& messages)
    : mEditor(editor), mMessages(messages) {}

int WizardNavigation::groupState(ScreenGroup group) const {
    return mGroupState[slot(group)];
}

// Pages outside 0..PageCount-1 are ignored.
void WizardNavigation::setPageVisible(int page, bool visible) {
    if (page >= 0 && page < PageCount) {
        mPageVisible[static_cast<std::size_t>(page)] = visible;
    }
}

// The editor's graph button is offered only in a single-system project.
bool WizardNavigation::editorGraphButtonVisible() const {
    return !mMultiSystem;
}

QString WizardNavigation::helpTopic() const {
    return ::helpTopic(mPage);
}

// State 0 and the state already recorded are ignored, so repeated calls in one request add
// nothing. The record is updated here, before the window applies the change. In
// showSystemCalculation, afterPageChange first sets Step4Content to the overview and
// SystemCalculation then replaces that entry.
void WizardNavigation::setGroup(WindowUpdate& update, ScreenGroup group, int state) {
    int& last = mGroupState[slot(group)];
    if (state == 0 || state == last) {
        return;
    }
    last = state;
    // A group switched twice in one request ends in its last state.
    std::erase_if(update.groups, [group](const GroupChange& c) { return c.group == group; });
    update.groups.push_back({group, state});
}

// Keeps the model's page and the requested page together.
void WizardNavigation::activate(WindowUpdate& update, int page) {
    mPage = page;
    update.page = page;
}

int WizardNavigation::step4Overview() const {
    return mMultiSystem ? OverviewProjectGraph : OverviewGraphButtons;
}

// Scans down from the last page and stops above Step1, so Step1 counts as last even when nothing
// is marked visible. With Step5 hidden and Step4 visible it returns Step4, and Step4 then gets the
// Close button.
int WizardNavigation::lastVisiblePage() const {
    for (int p = PageCount - 1; p > Step1; --p) {
        if (mPageVisible[static_cast<std::size_t>(p)]) {
            return p;
        }
    }
    return Step1;
}

// The Hrs1/Hrs2 panel follows the editor's hoursPerYear value.
void WizardNavigation::syncHoursMode(WindowUpdate& update) {
    setGroup(update, ScreenGroup::HoursMode,
             mEditor.values().hoursPerYear ? HoursPerYear : HoursPerDay);
}

// In a multi-system project the right buttons depend on editMode: Update for an existing system,
// Add for a new one. Only a multi-system project activates Step 3 here; single-system callers
// activate the page themselves.
void WizardNavigation::openEditor(WindowUpdate& update) {
    if (mMultiSystem) {
        mEditor.checkDutyCycle(true);
        setGroup(update, ScreenGroup::RightButtons,
                 mEditor.editMode() ? UpdateButtons : AddButtons);
    } else {
        setGroup(update, ScreenGroup::RightButtons, StandardBar);
    }
    setGroup(update, ScreenGroup::Step3Content, Editor);
    setGroup(update, ScreenGroup::HelpRow, HelpShown);
    if (mMultiSystem) {
        activate(update, Step3);
    }
}

// A multi-system Step 3 falls back to the project overview with a fresh system count. A
// single-system project has no overview, so it keeps the editor.
void WizardNavigation::step3Default(WindowUpdate& update) {
    if (mMultiSystem) {
        update.systemCounter = mEditor.systemCount();
        setGroup(update, ScreenGroup::Step3Content, ProjectOverview);
        setGroup(update, ScreenGroup::RightButtons, StandardBar);
    } else {
        openEditor(update);
    }
}

// Runs after the page is chosen so the last button matches the final mPage. It restores HelpShown,
// which showSystemCalculation overrides afterwards.
void WizardNavigation::afterPageChange(WindowUpdate& update) {
    setGroup(update, ScreenGroup::LastButton,
             mPage == lastVisiblePage() ? CloseButton : ContinueButton);
    setGroup(update, ScreenGroup::Step4Content, step4Overview());
    // Help and Calculator are hidden on the system calculation only.
    setGroup(update, ScreenGroup::HelpRow, HelpShown);
    update.step4ProjectName = true;
}

// Marks the request refused and forces Step 3 with the editor, opening the editor only when Step 3
// shows something else.
void WizardNavigation::showDutyCycleFields(WindowUpdate& update) {
    // The fields to correct are in the editor on Step 3; the user stays there until they
    // pass.
    update.refused = true;
    activate(update, Step3);
    if (groupState(ScreenGroup::Step3Content) != Editor) {
        openEditor(update);
    }
    afterPageChange(update);
}

bool WizardNavigation::dutyCyclePasses(WindowUpdate& update) {
    if (mEditor.checkDutyCycle(false)) {
        return true;
    }
    showDutyCycleFields(update);
    return false;
}

// Recomputes the prepared-for lines on every page change. A single-system project stores the
// editor values as its system each time the user leaves a page.
void WizardNavigation::leavePage(WindowUpdate& update) {
    update.preparedFor = preparedForLines(mEditor.values().customer, mEditor.switches());
    if (!mMultiSystem) {
        mEditor.storeSingleSystem();
    }
    update.refreshResults = true;
}

// Resets the per-project state: edit mode off, return-to-results off, mShown false until the end.
// The order matters, because untouched values are forgotten before a new project's defaults are
// applied. Only then, and only for a single-system project, are the default values noted as
// untouched, which closeRequested uses later.
WindowUpdate WizardNavigation::show(const ShowRequest& request) {
    WindowUpdate update;
    mMultiSystem = request.multiSystem;
    mEditor.setMultiSystem(request.multiSystem);
    mEditor.setEditMode(false);
    // A single-system project always edits system 1; in a multi-system project the tree's
    // selection decides.
    mEditor.setCurrentSystem(mMultiSystem ? NoSystem : 1);
    mReturnToResults = false;
    mShown = false;

    update.clearResults = true;
    setGroup(update, ScreenGroup::LastButton, ContinueButton);
    setGroup(update, ScreenGroup::Step4Content, step4Overview());
    update.step4ProjectName = true;
    step3Default(update);
    activate(update, Step1);
    setGroup(update, ScreenGroup::PageArea, Pages);
    setGroup(update, ScreenGroup::HelpRow, HelpShown);
    // The introduction panel appears only when it is requested and no existing project was opened;
    // otherwise the project name gets focus.
    const bool introduction = request.showIntroduction && !request.openedProject;
    setGroup(update, ScreenGroup::WindowContent, introduction ? Introduction : MainContent);
    update.focusProjectName = !introduction;

    mEditor.showFields();
    mEditor.checkDutyCycle(true);
    mEditor.forgetUntouchedValues();
    if (request.newProject) {
        mEditor.applyNewProjectDefaults(request.application);
        if (!mMultiSystem) {
            mEditor.noteUntouchedValues();
        }
    }
    syncHoursMode(update);
    update.showAllFields = true;
    update.rebuildTree = mMultiSystem;
    mShown = true;
    return update;
}

WindowUpdate WizardNavigation::startProject() {
    WindowUpdate update;
    setGroup(update, ScreenGroup::WindowContent, MainContent);
    update.focusProjectName = true;
    return update;
}

WindowUpdate WizardNavigation::mainMenu() {
    WindowUpdate update;
    update.close = true;
    return update;
}

// The duty-cycle check runs before anything else, so a failing check leaves the page unchanged.
// Forward goes to the next visible page and stays put when there is none. Back from Step1 closes
// the window. Back from Step4 while the system calculation is shown keeps the page, but
// afterPageChange swaps Step4Content back to the overview.
WindowUpdate WizardNavigation::move(bool forward) {
    WindowUpdate update;
    if (!dutyCyclePasses(update)) {
        return update;
    }
    leavePage(update);
    if (forward) {
        for (int p = mPage + 1; p < PageCount; ++p) {
            if (mPageVisible[static_cast<std::size_t>(p)]) {
                activate(update, p);
                break;
            }
        }
    } else if (mPage == Step1) {
        update.close = true;
    } else if (mPage != Step4 || groupState(ScreenGroup::Step4Content) != SystemCalculation) {
        for (int p = mPage - 1; p >= Step1; --p) {
            if (mPageVisible[static_cast<std::size_t>(p)]) {
                activate(update, p);
                break;
            }
        }
    }
    afterPageChange(update);
    return update;
}

WindowUpdate WizardNavigation::continueClicked() {
    return move(true);
}

WindowUpdate WizardNavigation::goBackClicked() {
    return move(false);
}

// Close returns to the main menu; otherwise it acts as Continue.
WindowUpdate WizardNavigation::lastButtonClicked() {
    if (groupState(ScreenGroup::LastButton) == CloseButton) {
        return mainMenu();
    }
    return continueClicked();
}

// Ignored before show, for the current page, and for out-of-range pages. Going to Step 3 skips the
// duty-cycle check because the fields are edited there. update.page is not set, since the control
// has already switched. mPage changes before leavePage, and step3Default resets Step 3 to its
// default content for any other target.
WindowUpdate WizardNavigation::pageChanged(int page) {
    WindowUpdate update;
    if (!mShown || page == mPage || page < Step1 || page >= PageCount) {
        return update;
    }
    if (page != Step3 && !mEditor.checkDutyCycle(false)) {
        showDutyCycleFields(update);
        return update;
    }
    mPage = page;
    leavePage(update);
    if (page != Step3) {
        step3Default(update);
    }
    afterPageChange(update);
    return update;
}

// Reuses pageChanged, which does not set update.page, so the jump to Step 5 is requested here
// unless the duty-cycle check refused it.
WindowUpdate WizardNavigation::printClicked() {
    if (mPage == Step5) {
        return {};
    }
    WindowUpdate update = pageChanged(Step5);
    if (!update.refused) {
        update.page = Step5;
    }
    return update;
}

// Before show there is nothing to keep, so the window closes at once. Otherwise, once the
// duty-cycle check passes, the wizard is reset to Step 1 with the pages and Continue button before
// closing, and mShown is cleared.
WindowUpdate WizardNavigation::closeRequested() {
    WindowUpdate update;
    if (!mShown) {
        update.close = true;
        return update;
    }
    if (!dutyCyclePasses(update)) {
        return update;
    }
    // What was typed on Step 3 since the last page change belongs to the project, so the
    // save question on closing the project sees it; a new project nobody changed keeps no
    // system.
    if (!mMultiSystem && (mEditor.systemCount() > 0 || !mEditor.holdsUntouchedValues())) {
        mEditor.storeSingleSystem();
    }
    step3Default(update);
    setGroup(update, ScreenGroup::PageArea, Pages);
    activate(update, Step1);
    setGroup(update, ScreenGroup::LastButton, ContinueButton);
    update.close = true;
    mShown = false;
    return update;
}

// Passes for a single-system project or when systems exist. Otherwise it marks the request refused
// and asks a Yes/No/Abort question. Yes opens the editor for a new system. It returns false in
// every refused case, so the caller stops.
bool WizardNavigation::hasSystems(WindowUpdate& update) {
    if (!mMultiSystem || mEditor.systemCount() > 0) {
        return true;
    }
    update.refused = true;
    const int answer =
        mMessages.Show(MessageService::Kind::Confirmation, NoSystemsQuestion,
                       MessageService::Yes | MessageService::No | MessageService::Abort);
    if (answer == MessageService::Yes) {
        mEditor.setEditMode(false);
        openEditor(update);
    }
    return false;
}

WindowUpdate WizardNavigation::addSystemClicked() {
    WindowUpdate update;
    mEditor.setEditMode(false);
    openEditor(update);
    return update;
}

// A double-click with no valid selection is refused silently; a button press also shows a message.
// A valid current system is 1 through systemCount, and it is loaded before the editor opens.
WindowUpdate WizardNavigation::editSystemClicked(bool doubleClick) {
    WindowUpdate update;
    if (!mMultiSystem) {
        openEditor(update);
        activate(update, Step3);
        afterPageChange(update);
        return update;
    }
    if (!hasSystems(update)) {
        return update;
    }
    const int current = mEditor.currentSystem();
    if (current < 1 || current > mEditor.systemCount()) {
        if (!doubleClick) {
            mMessages.Show(MessageService::Kind::Information, SelectSystemMessage,
                           MessageService::Ok);
        }
        update.refused = true;
        return update;
    }
    mEditor.loadSystem(current);
    update.showAllFields = true;
    syncHoursMode(update);
    openEditor(update);
    afterPageChange(update);
    return update;
}

// The window gets the removed index and the moved nodes to repoint. When no system is left, the
// tree is rebuilt and the results cleared; otherwise the selection is handled and the results
// refreshed.
WindowUpdate WizardNavigation::removeSystemClicked() {
    WindowUpdate update;
    const RemoveResult removed = mEditor.removeSystem();
    if (!removed.removed) {
        update.refused = true;
        return update;
    }
    update.deleteNode = removed.removedIndex;
    update.repointNodes = removed.moved;
    update.systemCounter = mEditor.systemCount();
    if (removed.noneLeft) {
        update.rebuildTree = true;
        update.clearResults = true;
    } else {
        update.handleSelection = true;
        update.refreshResults = true;
    }
    return update;
}

// Loads the current system, shows Step 4, then replaces the Step 4 content, help row and right
// buttons. These replacements must come after afterPageChange, which would otherwise restore the
// overview and help.
void WizardNavigation::showSystemCalculation(WindowUpdate& update) {
    mEditor.loadSystem(mEditor.currentSystem());
    update.showAllFields = true;
    syncHoursMode(update);
    update.refreshResults = true;
    activate(update, Step4);
    afterPageChange(update);
    setGroup(update, ScreenGroup::Step4Content, SystemCalculation);
    setGroup(update, ScreenGroup::HelpRow, HelpHidden);
    setGroup(update, ScreenGroup::RightButtons, StandardBar);
}

WindowUpdate WizardNavigation::systemCalculationClicked() {
    WindowUpdate update;
    const int current = mEditor.currentSystem();
    if (current < 1 || current > mEditor.systemCount()) {
        mMessages.Show(MessageService::Kind::Information, SelectSystemMessage, MessageService::Ok);
        update.refused = true;
        return update;
    }
    showSystemCalculation(update);
    return update;
}

// buildTree is set for the first system, when no tree nodes exist yet. addNode names the new
// system's index, and Step 3 returns to the overview.
WindowUpdate WizardNavigation::editorAddClicked() {
    WindowUpdate update;
    const AddResult added = mEditor.addSystem();
    if (!added.added) {
        update.refused = true;
        return update;
    }
    update.buildTree = added.firstSystem;
    update.addNode = added.index;
    update.refreshResults = true;
    step3Default(update);
    return update;
}

// The current system is read before updateSystem so refreshNode names the system that was edited.
WindowUpdate WizardNavigation::editorUpdateClicked() {
    WindowUpdate update;
    const int current = mEditor.currentSystem();
    if (!mEditor.updateSystem()) {
        update.refused = true;
        return update;
    }
    update.refreshNode = current;
    update.refreshResults = true;
    step3Default(update);
    return update;
}

// An edit that was opened from the Step 4 results returns to Step 4 once, and the flag is cleared.
// Only the last button is reevaluated there.
WindowUpdate WizardNavigation::editorGoBackClicked() {
    WindowUpdate update;
    mEditor.goBackFromEditor();
    update.showAllFields = true;
    step3Default(update);
    if (mEditor.editMode() && mReturnToResults) {
        mReturnToResults = false;
        activate(update, Step4);
        setGroup(update, ScreenGroup::LastButton,
                 mPage == lastVisiblePage() ? CloseButton : ContinueButton);
    }
    return update;
}

// Stored like a page change before the duty-cycle graph is shown.
WindowUpdate WizardNavigation::editorGraphClicked() {
    WindowUpdate update;
    if (!dutyCyclePasses(update)) {
        return update;
    }
    leavePage(update);
    update.graphTab = GraphTab::DutyCycle;
    setGroup(update, ScreenGroup::PageArea, SystemGraph);
    return update;
}

WindowUpdate WizardNavigation::hoursModeChanged(bool perYear) {
    WindowUpdate update;
    mEditor.values().hoursPerYear = perYear;
    syncHoursMode(update);
    return update;
}

// Marks that the editor should later return to the results. A single-system project only swaps the
// Step 4 content; a multi-system one needs systems and a valid selection.
WindowUpdate WizardNavigation::resultsSystemCalculationClicked() {
    WindowUpdate update;
    mReturnToResults = true;
    if (!mMultiSystem) {
        setGroup(update, ScreenGroup::Step4Content, SystemCalculation);
        return update;
    }
    if (!hasSystems(update)) {
        return update;
    }
    return systemCalculationClicked();
}

WindowUpdate WizardNavigation::resultsEditViewClicked() {
    mReturnToResults = true;
    return editSystemClicked();
}

WindowUpdate WizardNavigation::graphClicked(GraphTab tab) {
    WindowUpdate update;
    update.graphTab = tab;
    setGroup(update, ScreenGroup::PageArea, SystemGraph);
    return update;
}

// The project graph needs at least one system in a multi-system project, and the results are
// refreshed before it is shown.
WindowUpdate WizardNavigation::projectPaybackGraphClicked() {
    WindowUpdate update;
    if (!hasSystems(update)) {
        return update;
    }
    update.refreshResults = true;
    setGroup(update, ScreenGroup::PageArea, ProjectGraph);
    return update;
}

// Leaves any graph panel for the step pages.
WindowUpdate WizardNavigation::graphGoBackClicked() {
    WindowUpdate update;
    setGroup(update, ScreenGroup::PageArea, Pages);
    return update;
}
