/*
 * Drives ProjectLifecycle through new, close, save, save as, open, the recent list, startup
 * settings, the quote counter and the end-of-program check, with fakes for messages, windows,
 * files, dialogs, setup, view and project type. Each test first sets up the fakes: queued button
 * answers, what a dialog returns, and whether a write, check or load succeeds. It then calls the
 * lifecycle and checks the shared OpenProjectState, the INI store in a temporary folder and the
 * calls the fakes recorded.
 */
#include "LifecycleFakes.h"

#include "FeatureSwitches.h"
#include "MessageService.h"
#include "TReg.h"
#include "TestSwitches.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using namespace lifecycletest;

// Members are built in declaration order, so dir exists before settings takes a path inside it.
// lifecycle comes last because it is given state, the fakes, settings and switches.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The file double gets the address of the state's system count, so its load can set the
        // count the project sees; OpenProjectSteps uses this through countAfterLoad.
        files.systemCount = &state.systemCount;
    }
    // Creates an empty file so that the open and overwrite checks find an existing path; the file
    // closes when f leaves scope.
    QString makeFile(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // A new single-system project, modified, never saved.
    void startModifiedProject() {
        lifecycle.NewProject();
        // Setting the flag after NewProject makes closing ask the save question.
        state.modified = true;
    }

    QTemporaryDir dir;
    // The store lives in the temporary folder, so each test starts without recent entries or a
    // stored project folder.
    TReg settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    // Tests replace switches before calling the lifecycle, and later calls see the new variant, as
    // NewProjectShowsTheTypeChoiceWhenTheVariantOffersIt relies on.
    FeatureSwitches switches = testsupport::standardSwitches();
    OpenProjectState state;
    FakeMessages messages;
    FakeProjectWindow window;
    FakeFiles files;
    FakeDialogs dialogs;
    FakeSetup setup;
    FakeView view;
    FakeProjectType projectType;
    ProjectLifecycle lifecycle{
        state, {messages, window, files, dialogs, setup, view, projectType}, settings, switches};
};

// chosenApplication starts at 2 so the test shows that NewProject resets it to 0; the window is
// cleared before it is shown.
TEST_F(LifecycleTest, NewProjectWithoutTypeChoiceIsASingleSystemFan) {
    state.chosenApplication = 2;
    lifecycle.NewProject();
    EXPECT_EQ(projectType.shown, 0);
    EXPECT_TRUE(state.active);
    EXPECT_EQ(state.mode, 0);
    EXPECT_EQ(state.chosenApplication, 0);
    EXPECT_EQ(state.systemCount, 0);
    EXPECT_TRUE(setup.activeSettings);
    EXPECT_EQ(window.calls, (QStringList{"clear", "show"}));
}

TEST_F(LifecycleTest, NewProjectShowsTheTypeChoiceWhenTheVariantOffersIt) {
    // In the full variant the type dialog is shown once, mode becomes 1 and chosenApplication
    // becomes -1.
    switches = FeatureSwitches::FullVariant();
    lifecycle.NewProject();
    EXPECT_EQ(projectType.shown, 1);
    EXPECT_EQ(state.mode, 1);
    EXPECT_EQ(state.chosenApplication, -1);
}

TEST_F(LifecycleTest, SaveActiveProjectQuestion) {
    struct Case {
        const char* name;
        std::deque<int> answers; // "Save active project?", then any further question
        QString saveAs;          // what the save dialog returns
        bool writeOk;
        bool goesOn;
    } const cases[] = {
        {"no", {Button::No}, "", true, true},
        {"cancel", {Button::Cancel}, "", true, false},
        {"yes, saved", {Button::Yes}, "plant", true, true},
        // Changes are never dropped: a cancelled Save as or a failed write keeps the project.
        {"yes, save as cancelled", {Button::Yes}, "", true, false},
        {"yes, write failed", {Button::Yes}, "plant", false, false},
    };
    // Each case starts from an empty state. Removing plant.DovrelEProj keeps the save from raising
    // an overwrite question, which would need an answer the case does not queue.
    for (const auto& c : cases) {
        state = {};
        QFile::remove(dir.filePath("plant.DovrelEProj"));
        startModifiedProject();
        messages.answers = c.answers;
        // An empty saveAs makes the dialog return a null path, as a cancelled dialog does;
        // otherwise it answers with a path in the temporary folder.
        dialogs.saveAnswer = c.saveAs.isEmpty() ? QString() : dir.filePath(c.saveAs);
        files.writeOk = c.writeOk;
        // goesOn means the project was closed, so it is neither active nor modified. For example,
        // "yes, write failed" answers Yes and the write of plant fails, so the call returns false
        // and both flags stay true.
        EXPECT_EQ(lifecycle.CloseActiveProject(), c.goesOn) << c.name;
        EXPECT_EQ(state.active, !c.goesOn) << c.name;
        EXPECT_EQ(state.modified, !c.goesOn) << c.name;
    }
}

TEST_F(LifecycleTest, UnmodifiedProjectClosesWithoutAsking) {
    // NewProject gives an unmodified project, so closing must ask nothing.
    lifecycle.NewProject();
    // Closing reloads the preferences once, counted against this baseline.
    const int loads = setup.loads;
    EXPECT_TRUE(lifecycle.CloseActiveProject());
    EXPECT_TRUE(messages.shown.empty());
    // With no project the title falls back to the program name alone.
    EXPECT_EQ(view.title, "Dovrel Kelvora");
    EXPECT_FALSE(setup.activeSettings);
    EXPECT_EQ(setup.loads, loads + 1);
}

TEST_F(LifecycleTest, SaveAsFixesTheExtension) {
    struct Case {
        const char* typed;
        const char* written;
        bool warns;
    } const cases[] = {
        {"plant.txt", "plant.DovrelEProj", true},
        {"plant", "plant.DovrelEProj", false},
        {"plant.dovreleproj", "plant.DovrelEProj", false},
        {"my.plant.txt", "my.plant.DovrelEProj", true},
        // A name ending in a dot has an empty extension, which is not the program's.
        {"plant.", "plant.DovrelEProj", true},
    };
    // Each case starts a fresh project and clears the recorded messages and writes, so the checks
    // below count this case alone.
    for (const auto& c : cases) {
        lifecycle.NewProject();
        messages.shown.clear();
        files.written.clear();
        dialogs.saveAnswer = dir.filePath(c.typed);
        // Removing the target before saving keeps the overwrite question out of the case.
        QFile::remove(dir.filePath(c.written));
        EXPECT_TRUE(lifecycle.SaveAs()) << c.typed;
        // Only the last suffix is replaced, so "my.plant.txt" becomes "my.plant.DovrelEProj". A
        // suffix that differs only in case, as in "plant.dovreleproj", is written with the
        // program's spelling.
        EXPECT_EQ(files.written, QStringList{dir.filePath(c.written)}) << c.typed;
        // A missing suffix is added silently and a differently cased one passes silently; any
        // other suffix, the empty one after a trailing dot included, warns once.
        EXPECT_EQ(messages.texts().filter("does not match").size(), c.warns ? 1 : 0) << c.typed;
        EXPECT_TRUE(messages.texts().contains("Project Saved!")) << c.typed;
        EXPECT_EQ(state.path, dir.filePath(c.written));
        EXPECT_EQ(state.recent[0], dir.filePath(c.written));
        // The dialog proposes the same default name on every round, whatever the previous case
        // typed.
        EXPECT_EQ(dialogs.lastProposed, "Dovrel Energy Project");
    }
}

// Answering No to the replace question makes Save as fail: nothing is written and the project
// stays modified, yet the view is still refreshed once. The question joins its two lines with a
// carriage return.
TEST_F(LifecycleTest, SaveAsOverAnExistingFileAsksFirst) {
    const QString existing = makeFile("plant.DovrelEProj");
    startModifiedProject();
    dialogs.saveAnswer = existing;
    messages.answers = {Button::No};
    const int refreshes = view.refreshes;
    EXPECT_FALSE(lifecycle.SaveAs());
    EXPECT_TRUE(files.written.isEmpty());
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(messages.shown.back().text, existing + " already exists!\rDo you want to replace it");
    EXPECT_EQ(view.refreshes, refreshes + 1);
}

// Without a project the refusal is checked by its opening words only. A full-variant new project
// has no systems, which Save also refuses, and neither refusal writes a file.
TEST_F(LifecycleTest, SaveIsRefusedWithoutAProjectOrWithoutSystems) {
    EXPECT_FALSE(lifecycle.Save());
    EXPECT_TRUE(messages.shown.back().text.startsWith("There is currently no project active."));
    switches = FeatureSwitches::FullVariant();
    lifecycle.NewProject(); // multi-system, no systems
    EXPECT_FALSE(lifecycle.Save());
    EXPECT_EQ(messages.shown.back().text, "This project does not contain any systems!");
    EXPECT_TRUE(files.written.isEmpty());
}

// Opening a real file sets the path and the recent list. A failed Save followed by a failed Save
// as must leave both of them, and the modified flag, as they were.
TEST_F(LifecycleTest, FailedWriteKeepsPathFlagAndRecentList) {
    const QString path = makeFile("old.DovrelEProj");
    ASSERT_TRUE(lifecycle.OpenProject(path, true));
    state.modified = true;
    files.writeOk = false;
    EXPECT_FALSE(lifecycle.Save());
    EXPECT_TRUE(state.modified);
    EXPECT_FALSE(messages.texts().contains("Project Saved!"));
    dialogs.saveAnswer = dir.filePath("new");
    EXPECT_FALSE(lifecycle.SaveAs());
    EXPECT_EQ(state.path, path);
    EXPECT_EQ(state.recent[0], path);
}

// countAfterLoad 3 shows that a single-system project keeps a count of 1 whatever the load
// reports. The dialog folder becomes the opened file's folder, and the window gets the opened
// data, loads system 1, sets its counter and is shown, in that order.
TEST_F(LifecycleTest, OpenProjectSteps) {
    const QString path = makeFile("Plant A.DovrelEProj");
    files.countAfterLoad = 3;
    window.fileMode = 0;
    ASSERT_TRUE(lifecycle.OpenProject(path, true));
    EXPECT_TRUE(state.active);
    EXPECT_EQ(state.openedFlag, 1);
    EXPECT_EQ(state.systemCount, 1) << "a single-system project keeps system 1";
    EXPECT_EQ(view.title, "Dovrel Kelvora: Plant A.DovrelEProj");
    EXPECT_EQ(state.dialogFolder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(state.recent[0], path);
    EXPECT_EQ(window.calls, (QStringList{"opened-data", "load-system-1", "counter 1", "show"}));
    EXPECT_TRUE(setup.activeSettings);
}

TEST_F(LifecycleTest, OpenProjectFailures) {
    EXPECT_FALSE(lifecycle.OpenProject(dir.filePath("missing.DovrelEProj"), true));
    EXPECT_EQ(messages.shown.back().text, "File does not exist.");

    const QString path = makeFile("bad.DovrelEProj");
    // A project is made active first, so the test shows that a failed check still leaves none
    // active.
    lifecycle.NewProject();
    files.checkOk = false;
    EXPECT_FALSE(lifecycle.OpenProject(path, true));
    EXPECT_FALSE(state.active) << "the previous project was closed before the check";

    files.checkOk = true;
    files.loadOk = false;
    const int loads = setup.loads;
    EXPECT_FALSE(lifecycle.OpenProject(path, true));
    EXPECT_FALSE(state.active);
    EXPECT_EQ(setup.loads, loads + 2) << "closing and the failed load both reload preferences";
    EXPECT_FALSE(setup.activeSettings);
}

TEST_F(LifecycleTest, RecentListOrderAndDuplicates) {
    const QString a = makeFile("a.DovrelEProj");
    const QString b = makeFile("b.DovrelEProj");
    lifecycle.AddRecentProject(a);
    lifecycle.AddRecentProject(b);
    lifecycle.AddRecentProject(a);
    // In memory the older duplicate is cleared; the store keeps both until the next change.
    EXPECT_EQ(state.recent, (std::array<QString, 4>{a, b, "", ""}));
    EXPECT_EQ(settings.ReadString("FHIS", "H3", ""), a);
    EXPECT_EQ(view.recentShown, (std::array<QString, 4>{a, b, "", ""}));

    // Entries that name no existing file, here a path with a leading "*" and a missing file, push
    // the others down and are shown as empty slots: two blanks, then a, then b.
    lifecycle.AddRecentProject("*" + b);
    lifecycle.AddRecentProject(dir.filePath("gone.DovrelEProj"));
    EXPECT_EQ(view.recentShown, (std::array<QString, 4>{"", "", a, b}));

    // OpenRecentProject counts slots from 1, so slot 3 is recent[2], which holds a.
    lifecycle.OpenRecentProject(3);
    EXPECT_EQ(state.path, a);
    EXPECT_EQ(state.recent[2], a) << "opening from the list does not reorder it";
}

// With no PROJECTPATH stored, the dialog folder is the second argument. H2 lands in recent[1],
// since the stored slots are numbered from 1.
TEST_F(LifecycleTest, StartupSettingsQuoteCounterAndEnd) {
    settings.WriteString("FHIS", "H2", "x");
    lifecycle.LoadStartupSettings("/opt/dovkel", dir.path());
    EXPECT_EQ(state.dialogFolder, dir.path());
    EXPECT_EQ(state.recent[1], "x");

    settings.WriteInteger("REPORTNUM", "QN1", 41);
    // AdvanceQuoteCounter adds one to the stored QN1, so 41 gives 42 in the state.
    lifecycle.AdvanceQuoteCounter();
    EXPECT_EQ(state.quoteCounter, 42);
    settings.WriteInteger("REPORTNUM", "QN1", 99999);
    // At 99999 the stored counter goes back to 0 instead of reaching 100000.
    lifecycle.AdvanceQuoteCounter();
    EXPECT_EQ(settings.ReadInteger("REPORTNUM", "QN1", -1), 0);

    startModifiedProject();
    // Cancel on the save question stops the program from ending. No lets it end and stores the
    // dialog folder as PROJECTPATH.
    messages.answers = {Button::Cancel};
    EXPECT_FALSE(lifecycle.MayEnd());
    messages.answers = {Button::No};
    EXPECT_TRUE(lifecycle.MayEnd());
    EXPECT_EQ(settings.ReadString("PROGRAM", "PROJECTPATH", ""), dir.path());
}

// The stored folder becomes the dialogs' start only when it exists and is not the program folder;
// otherwise they start in the documents folder passed to LoadStartupSettings.
TEST_F(LifecycleTest, FileDialogsStartInTheUsersFolderUntilOneWasUsed) {
    const QString program = dir.filePath("lib/dovkel");
    const QString documents = dir.filePath("Documents");
    const QString projects = dir.filePath("Projects");
    for (const QString& folder : {program, documents, projects}) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    struct Case {
        const char* stored; // PROJECTPATH below the test folder; "" for none
        QString startFolder;
    };
    const Case cases[] = {
        {"", documents},
        {"lib/dovkel", documents}, // what earlier runs stored when nothing was opened
        {"gone", documents},
        {"Projects", projects},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // An empty stored entry writes a null string, so the store holds no folder for that case.
        settings.WriteString("PROGRAM", "PROJECTPATH",
                             *c.stored != '\0' ? dir.filePath(c.stored) : QString());
        lifecycle.LoadStartupSettings(program, documents);
        dialogs.startFolders.clear();
        // The open dialog is cancelled, so it records only its start folder and no project opens.
        dialogs.openAnswer = QString(); // cancelled
        lifecycle.OpenProjectCommand();
        EXPECT_EQ(dialogs.startFolders, QStringList{c.startFolder});
        EXPECT_FALSE(state.active);
    }

    // A project opened from another folder: the next dialogs start there, and a name typed
    // in the save dialog lands there.
    const QString elsewhere = dir.filePath("Site B");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QFile file(QDir(elsewhere).filePath("Pumps.DovrelEProj"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    dialogs.startFolders.clear();
    dialogs.openAnswer = dir.filePath("Site B/Pumps.DovrelEProj");
    // This dialog starts in Projects, left behind by the last case; opening from Site B moves the
    // following dialogs there.
    lifecycle.OpenProjectCommand();
    ASSERT_TRUE(state.active);
    // A bare name typed in the save dialog is placed in the opened project's folder and gets the
    // program's extension.
    dialogs.saveAnswer = "Pumps copy";
    ASSERT_TRUE(lifecycle.SaveAs());
    EXPECT_EQ(dialogs.startFolders, (QStringList{projects, elsewhere}));
    EXPECT_EQ(state.path, QDir(elsewhere).filePath("Pumps copy.DovrelEProj"));
    // MayEnd stores the folder used last, so the next run starts in Site B.
    EXPECT_TRUE(lifecycle.MayEnd());
    EXPECT_EQ(settings.ReadString("PROGRAM", "PROJECTPATH", ""), elsewhere);
}

// Uses the real platform folder, so only non-emptiness and existence are checked.
TEST(UserDocumentsFolder, IsAnExistingFolder) {
    const QString folder = ProjectLifecycle::UserDocumentsFolder();
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
}

// With no active project, ReShowActiveProject asks first, and Yes starts a new project whose
// window is cleared and shown. A second call, with the project now active, only shows it again.
TEST_F(LifecycleTest, ReShowAsksForANewProjectWhenNoneIsActive) {
    messages.answers = {Button::Yes};
    lifecycle.ReShowActiveProject();
    EXPECT_TRUE(state.active);
    EXPECT_EQ(window.calls, (QStringList{"clear", "show"}));
    lifecycle.ReShowActiveProject();
    EXPECT_EQ(state.openedFlag, 1);
    EXPECT_EQ(window.calls.last(), "show");
}

} // namespace
