#pragma once
// The one open project: new, open, save, save as, close, re-show and the recent list,
// with every prompt that guards them. Window-free: the windows, dialogs, file layer and
// setup reach it through the ports below, so the whole state table runs in tests.

#include <QString>

#include <array>

class TReg;
class FeatureSwitches;
class MessageService;

// Program-wide state of the open project.
struct OpenProjectState {
    bool active = false;
    bool modified = false;
    QString path;
    int mode = 0;        // 0 single-system, 1 multi-system
    int systemCount = 0; // the project's SystemCount: the project reads it by reference
    int openedFlag = 0;  // 1 when the project window shows an existing project
    bool newProjectFlag = false;
    int chosenApplication = 0; // 0 fan, 1 pump, 2 cooling tower, -1 multi-system
    std::array<QString, 4> recent;
    QString dialogFolder;
    int quoteCounter = 0;
};

class ProjectWindowPort {
public:
    virtual ~ProjectWindowPort() = default;
    virtual void ClearStep1() = 0;
    // Takes over the values just read; returns the project mode of the file.
    virtual int ShowOpenedProjectData() = 0;
    virtual void LoadSystem1() = 0;
    virtual void ShowSystemCounter(int count) = 0;
    // Shows the project window until the user closes it.
    virtual void ShowModal() = 0;
};

class ProjectFilePort {
public:
    virtual ~ProjectFilePort() = default;
    // Each reports its own failure to the user.
    virtual bool Check(const QString& path) = 0;
    virtual bool Load(const QString& path) = 0;
    virtual bool Write(const QString& path) = 0;
};

class FileDialogPort {
public:
    virtual ~FileDialogPort() = default;
    // An empty result means the user cancelled.
    virtual QString OpenPath(const QString& title, const QString& filter,
                             const QString& folder) = 0;
    virtual QString SavePath(const QString& title, const QString& filter, const QString& folder,
                             const QString& proposedName) = 0;
};

class SetupPort {
public:
    virtual ~SetupPort() = default;
    virtual void LoadAllPreferences() = 0; // also turns active project settings off
    virtual void SetActiveProjectSettings(bool on) = 0;
};

class ShellView {
public:
    virtual ~ShellView() = default;
    virtual void SetTitle(const QString& title) = 0;
    virtual void RefreshStatusPanels() = 0;
    // Entries to show, by position; an empty entry is hidden.
    virtual void ShowRecentEntries(const std::array<QString, 4>& entries) = 0;
};

class ProjectTypePort {
public:
    virtual ~ProjectTypePort() = default;
    // Shows the project-type selection; a choice sets the state's mode, new-project flag
    // and chosen application.
    virtual void ChooseProjectType(OpenProjectState& state) = 0;
};

struct LifecyclePorts {
    MessageService& messages;
    ProjectWindowPort& projectWindow;
    ProjectFilePort& files;
    FileDialogPort& dialogs;
    SetupPort& setup;
    ShellView& view;
    ProjectTypePort& projectType;
};

class ProjectLifecycle {
public:
    ProjectLifecycle(OpenProjectState& state, LifecyclePorts ports, TReg& settings,
                     const FeatureSwitches& switches);

    // Start-up: the dialog folder and the recent list. The file dialogs start in the folder
    // used last; before there is one (or when it is gone, or is the program's own folder,
    // which an installed program cannot write to) in userFolder.
    void LoadStartupSettings(const QString& programFolder,
                             const QString& userFolder = UserDocumentsFolder());
    // The user's documents folder, else the home folder.
    static QString UserDocumentsFolder();
    void AdvanceQuoteCounter();

    bool AskSaveActiveProject();
    bool CloseActiveProject();
    void NewProject();
    void OpenProjectCommand();
    bool OpenProject(const QString& path, bool remember);
    void OpenRecentProject(int n); // 1..4
    bool Save();
    bool SaveAs();
    void ReShowActiveProject();
    // The main window asks before closing: false keeps the program running.
    bool MayEnd();

    void AddRecentProject(const QString& path);
    void RefreshRecentMenu();
    void SetDialogFolders(const QString& path);

    static void SetUpSingleSystemProject(OpenProjectState& state, int application);
    static void SetUpMultiSystemProject(OpenProjectState& state);
    static QString OpenFilter();
    static QString SaveFilter();

private:
    bool refuseSave();

    OpenProjectState& mState;
    LifecyclePorts mPorts;
    TReg& mSettings;
    const FeatureSwitches& mSwitches;
};
