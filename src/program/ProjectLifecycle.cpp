/*
 * Runs the life of the one open project over OpenProjectState, reaching windows, dialogs and the
 * file layer only through LifecyclePorts and the settings store through TReg. Every path that
 * replaces the open project first passes CloseActiveProject, which asks to save a modified
 * project. Opening then checks, turns active project settings on and loads, in that order, falling
 * back to the stored preferences when the load fails. Save and SaveAs refuse without an active
 * project or with a multi-system project of no systems, and clear modified only after a successful
 * write. The recent list and dialog folder live in the state and are written to the store.
 */
#include "ProjectLifecycle.h"

#include "FeatureSwitches.h"
#include "MessageService.h"
#include "ProgramNames.h"
#include "QfnShared.h"
#include "SettingsKeys.h"
#include "TReg.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

using Kind = MessageService::Kind;
using Button = MessageService::Button;

// Upper limit for the system count of a multi-system project opened from a file.
constexpr int kMaxSystems = 250;
// Quote numbers above this wrap round to 0.
constexpr int kMaxQuote = 99999;

// Each recent slot has its own key; this keeps the key list and the state array the same length.
static_assert(SettingsKey::RecentProjects.size() ==
              std::tuple_size_v<decltype(OpenProjectState::recent)>);

// The file name's extension with its dot ("" when the name has no dot): a name ending in a
// dot has the extension ".", which is not the project file extension.
QString extensionOf(const QString& path) {
    // Only the file name is searched, so a dot in a folder name is never taken as the extension:
    // for a path ending in /a.b/plant the result is empty.
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

const QString kSaved = QStringLiteral("Project Saved!");
const QString kNoProject = QStringLiteral("There is currently no project active. Start a new "
                                          "project by clicking on the \"New Project\" button.");

} // namespace

ProjectLifecycle::ProjectLifecycle(OpenProjectState& state, LifecyclePorts ports, TReg& settings,
                                   const FeatureSwitches& switches)
    : mState(state), mPorts(ports), mSettings(settings), mSwitches(switches) {}

QString ProjectLifecycle::OpenFilter() {
    return BuildFileFilter(QStringLiteral("Energy Files"), {ProjectFileExtension, QString()});
}

QString ProjectLifecycle::SaveFilter() {
    return BuildFileFilter(QStringLiteral("Dovrel Energy File Files"), {ProjectFileExtension});
}

QString ProjectLifecycle::UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is unknown or does not exist on
    // disk.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void ProjectLifecycle::LoadStartupSettings(const QString& programFolder,
                                           const QString& userFolder) {
    const QString stored =
        mSettings.ReadString(SettingsKey::ProgramSection, SettingsKey::DialogFolder, QString());
    // Earlier runs stored the program's folder when nothing had been opened or saved.
    const bool usable = !stored.isEmpty() && QDir(stored).exists() &&
                        (programFolder.isEmpty() || QDir(stored) != QDir(programFolder));
    // With an empty programFolder any existing stored folder is used.
    mState.dialogFolder = usable ? stored : userFolder;
    // A missing key reads as an empty string, leaving that slot empty.
    for (std::size_t i = 0; i < mState.recent.size(); ++i) {
        mState.recent[i] = mSettings.ReadString(SettingsKey::RecentProjectsSection,
                                                SettingsKey::RecentProjects[i], QString());
    }
    // Refreshing also drops duplicates from the list just read.
    RefreshRecentMenu();
}

// Read back from the store, so quotes keep counting across runs.
void ProjectLifecycle::AdvanceQuoteCounter() {
    // Stored 99999 gives 100000 and wraps to 0; a stored -5 gives -4 and is also reset to 0. The
    // new value is written back at once.
    int next =
        mSettings.ReadInteger(SettingsKey::ReportNumberSection, SettingsKey::QuoteCounter, 0) + 1;
    if (next > kMaxQuote || next < 0) {
        next = 0;
    }
    mState.quoteCounter = next;
    mSettings.WriteInteger(SettingsKey::ReportNumberSection, SettingsKey::QuoteCounter, next);
}

// Yes only goes on when the project really was saved: a cancelled Save as or a failed
// write must not lose the changes.
bool ProjectLifecycle::AskSaveActiveProject() {
    if (!mState.active || !mState.modified) {
        return true;
    }
    // Any answer other than Yes or No, such as Cancel, returns false and keeps the project open.
    const int answer =
        mPorts.messages.Show(Kind::Confirmation, QStringLiteral("Save active project?"),
                             Button::Yes | Button::No | Button::Cancel);
    if (answer == Button::Yes) {
        return Save();
    }
    return answer == Button::No;
}

bool ProjectLifecycle::CloseActiveProject() {
    if (!AskSaveActiveProject()) {
        return false;
    }
    // The state is cleared only after the save question passed.
    mState.modified = false;
    mState.path.clear();
    mState.active = false;
    mPorts.view.SetTitle(ProgramTitle);
    mPorts.setup.LoadAllPreferences();
    mPorts.view.RefreshStatusPanels();
    return true;
}

void ProjectLifecycle::SetUpSingleSystemProject(OpenProjectState& state, int application) {
    state.mode = 0;
    state.newProjectFlag = true;
    state.chosenApplication = application;
}

void ProjectLifecycle::SetUpMultiSystemProject(OpenProjectState& state) {
    state.mode = 1;
    state.newProjectFlag = true;
    state.chosenApplication = -1;
}

void ProjectLifecycle::NewProject() {
    if (!CloseActiveProject()) {
        return;
    }
    // With the type choice switched off every new project is single-system with application 0.
    if (mSwitches.IsSwitchOff(FeatureSwitch::ProjectTypeChoice)) {
        SetUpSingleSystemProject(mState, 0);
    } else {
        // Cleared first, so the flag still being false after ChooseProjectType means no choice was
        // made; the old project stays closed.
        mState.newProjectFlag = false;
        mPorts.projectType.ChooseProjectType(mState);
        if (!mState.newProjectFlag) {
            return;
        }
    }
    mPorts.setup.SetActiveProjectSettings(true);
    mState.modified = false;
    // The project window starts empty: ClearStep1 runs before ShowModal.
    mState.systemCount = 0;
    mState.active = true;
    mState.openedFlag = 0;
    mPorts.projectWindow.ClearStep1();
    mPorts.projectWindow.ShowModal();
    mPorts.view.RefreshStatusPanels();
}

void ProjectLifecycle::OpenProjectCommand() {
    const QString path =
        mPorts.dialogs.OpenPath(QStringLiteral("Open ") + ProgramTitle + QStringLiteral(" File"),
                                OpenFilter(), mState.dialogFolder);
    if (!path.isEmpty()) {
        OpenProject(path, true);
    }
}

bool ProjectLifecycle::OpenProject(const QString& path, bool remember) {
    // Tested before closing, so a missing file leaves the current project open.
    if (!QFileInfo(path).isFile()) {
        mPorts.messages.Show(Kind::Error, QStringLiteral("File does not exist."), Button::Ok);
        return false;
    }
    if (!CloseActiveProject()) {
        return false;
    }
    // A failed check returns before active project settings are turned on; a failed load reloads
    // the stored preferences.
    if (!mPorts.files.Check(path)) {
        return false;
    }
    mPorts.setup.SetActiveProjectSettings(true);
    if (!mPorts.files.Load(path)) {
        mPorts.setup.LoadAllPreferences();
        return false;
    }
    mState.modified = false;
    mState.path = path;
    mState.active = true;
    mState.openedFlag = 1;
    mPorts.view.SetTitle(ProgramTitle + QStringLiteral(": ") + QFileInfo(path).fileName());
    SetDialogFolders(path);
    // The mode comes from the window after it took the file's values. A single-system project
    // loads system 1 and is capped at 1 system, a multi-system one at 250: a count of 300 becomes
    // 250.
    mState.mode = mPorts.projectWindow.ShowOpenedProjectData();
    int limit = kMaxSystems;
    if (mState.mode != 1) {
        mPorts.projectWindow.LoadSystem1();
        limit = 1;
    }
    mState.systemCount = std::min(mState.systemCount, limit);
    mPorts.view.RefreshStatusPanels();
    // Opening from the recent list passes false, so the list order stays as it was.
    if (remember) {
        AddRecentProject(path);
    }
    mPorts.projectWindow.ShowSystemCounter(mState.systemCount);
    mPorts.projectWindow.ShowModal();
    return true;
}

void ProjectLifecycle::OpenRecentProject(int n) {
    // An n outside 1..4 or an empty slot does nothing; the entry stays in the list even when
    // opening fails.
    if (n >= 1 && n <= 4 && !mState.recent[n - 1].isEmpty()) {
        OpenProject(mState.recent[n - 1], false);
    }
}

bool ProjectLifecycle::refuseSave() {
    if (!mState.active) {
        mPorts.messages.Show(Kind::Information, kNoProject, Button::Ok);
        return true;
    }
    // Only a multi-system project is refused for having no systems; a single-system project with a
    // count of 0 can be saved.
    if (mState.mode == 1 && mState.systemCount == 0) {
        mPorts.messages.Show(Kind::Confirmation,
                             QStringLiteral("This project does not contain any systems!"),
                             Button::Ok);
        return true;
    }
    return false;
}

bool ProjectLifecycle::Save() {
    if (refuseSave()) {
        return false;
    }
    // A project never saved goes through SaveAs, which asks for a name.
    if (mState.path.isEmpty()) {
        return SaveAs();
    }
    const bool saved = mPorts.files.Write(mState.path);
    if (saved) {
        SetDialogFolders(mState.path);
        mPorts.messages.Show(Kind::Information, kSaved, Button::Ok);
        mState.modified = false;
    }
    // The status panels refresh whether or not the write succeeded.
    mPorts.view.RefreshStatusPanels();
    return saved;
}

bool ProjectLifecycle::SaveAs() {
    if (refuseSave()) {
        return false;
    }
    // completeBaseName drops only the last suffix: a file named plant.v2 plus the project
    // extension proposes plant.v2.
    const QString proposed = mState.path.isEmpty() ? QStringLiteral("Dovrel Energy Project")
                                                   : QFileInfo(mState.path).completeBaseName();
    QString name = mPorts.dialogs.SavePath(QStringLiteral("Save Dovrel Energy File File"),
                                           SaveFilter(), mState.dialogFolder, proposed);
    bool saved = false;
    if (!name.isEmpty()) {
        // A name like plant.txt warns and becomes plant with the project extension; an extension
        // that matches in another letter case passes without a warning and is rewritten in the
        // exact case; a name with no dot just gets the extension appended.
        const QString extension = extensionOf(name);
        if (!extension.isEmpty() &&
            extension.compare(QLatin1Char('.') + ProjectFileExtension, Qt::CaseInsensitive) != 0) {
            mPorts.messages.Show(
                Kind::Warning,
                QStringLiteral(
                    "The Extension specified does not match the program's file extension, "
                    "the program will automatically update the specified extension to "
                    "the correct extension."),
                Button::Ok);
        }
        name.chop(extension.size());
        name += QLatin1Char('.') + ProjectFileExtension;
        // The replace question comes only for an existing file; after No nothing is written and
        // saved stays false.
        const bool replace =
            !QFileInfo::exists(name) ||
            mPorts.messages.Show(
                Kind::Warning, name + QStringLiteral(" already exists!\rDo you want to replace it"),
                Button::Yes | Button::No) == Button::Yes;
        // Path, recent list and modified change only after a successful write.
        if (replace && mPorts.files.Write(name)) {
            SetDialogFolders(name);
            mPorts.messages.Show(Kind::Information, kSaved, Button::Ok);
            AddRecentProject(name);
            mState.path = name;
            mState.modified = false;
            saved = true;
        }
    }
    mPorts.view.RefreshStatusPanels();
    return saved;
}

void ProjectLifecycle::ReShowActiveProject() {
    if (mState.active) {
        // 1 tells the project window it shows an existing project.
        mState.openedFlag = 1;
        mPorts.projectWindow.ShowModal();
    } else if (mPorts.messages.Show(Kind::Confirmation,
                                    QStringLiteral("There is currently no project active. Would "
                                                   "you like to start a new project?"),
                                    Button::Yes | Button::Cancel) == Button::Yes) {
        NewProject();
    }
    mPorts.view.RefreshStatusPanels();
}

bool ProjectLifecycle::MayEnd() {
    if (!AskSaveActiveProject()) {
        return false;
    }
    // The dialog folder reaches the store only here, once the save question has passed.
    mSettings.WriteString(SettingsKey::ProgramSection, SettingsKey::DialogFolder,
                          mState.dialogFolder);
    return true;
}

void ProjectLifecycle::AddRecentProject(const QString& path) {
    auto& r = mState.recent;
    // Moves every entry one place later and drops the last: {A,B,C,D} with E becomes {E,A,B,C}. An
    // earlier copy of E is cleared by RefreshRecentMenu only in memory, so the store keeps it as
    // written here.
    std::rotate(r.rbegin(), r.rbegin() + 1, r.rend());
    r[0] = path;
    for (std::size_t i = 0; i < r.size(); ++i) {
        mSettings.WriteString(SettingsKey::RecentProjectsSection, SettingsKey::RecentProjects[i],
                              r[i]);
    }
    RefreshRecentMenu();
}

void ProjectLifecycle::RefreshRecentMenu() {
    auto& r = mState.recent;
    // Pairs in the order (1,2), (1,3), (1,4), (2,1), ...: the later duplicate is cleared,
    // so the most recent occurrence of a path stays. Only the list in memory changes.
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            if (a != b && r[a] == r[b]) {
                r[b].clear();
            }
        }
    }
    std::array<QString, 4> shown;
    for (int i = 0; i < 4; ++i) {
        // Entries starting with '*' or no longer naming a file stay in the list but are shown
        // empty, keeping their positions.
        if (!r[i].startsWith(QLatin1Char('*')) && QFileInfo(r[i]).isFile()) {
            shown[i] = r[i];
        }
    }
    mPorts.view.ShowRecentEntries(shown);
}

void ProjectLifecycle::SetDialogFolders(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    // Only a folder that exists replaces the dialog folder.
    if (QDir(folder).exists()) {
        mState.dialogFolder = folder;
    }
}
