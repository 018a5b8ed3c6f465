/*
 * Builds the main window TForm1 on a real ProjectLifecycle with fake services and an INI settings
 * file in a temporary folder. The command callbacks only record what was asked, and the relay
 * passes the lifecycle's view calls on to the window. The tests check action texts and shortcuts,
 * the status panels, the question on close, help and about, the recent-project entries and the web
 * link.
 */
#include "FlForm.h"
#include "LifecycleFakes.h"

#include "FeatureSwitches.h"
#include "TReg.h"
#include "TestSwitches.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using namespace lifecycletest;

class MainWindowTest : public ::testing::Test {
protected:
    // The lifecycle already holds the relay before the window exists, so the relay receives its
    // window only after the window is made.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        commands.projectName = [this] { return projectName; };
        commands.about = [this] { ++aboutShown; };
        commands.help = [this](const QString& topic) { helpTopics << topic; };
        commands.webPage = [this] { ++webPageOpened; };
        window =
            std::make_unique<TForm1>(lifecycle, state, commands, "https://www.dovrel.example/");
        relay.window = window.get();
    }
    QLabel* panel(const char* name) { return window->findChild<QLabel*>(name); }
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }

    // The lifecycle reaches the window through its view, as in the program.
    struct Relay : ShellView {
        TForm1* window = nullptr;
        void SetTitle(const QString& t) override { window->SetTitle(t); }
        void RefreshStatusPanels() override { window->RefreshStatusPanels(); }
        void ShowRecentEntries(const std::array<QString, 4>& e) override {
            window->ShowRecentEntries(e);
        }
    };

    QTemporaryDir dir;
    // Settings are kept in the temporary folder, so recent projects start empty for every test.
    TReg settings{dir.filePath("settings.ini"), QSettings::IniFormat};
    FeatureSwitches switches = testsupport::standardSwitches();
    OpenProjectState state;
    FakeMessages messages;
    FakeProjectWindow projectWindow;
    FakeFiles files;
    FakeDialogs dialogs;
    FakeSetup setup;
    Relay relay;
    FakeProjectType projectType;
    // Members are built in declaration order, so everything the lifecycle refers to is declared
    // above it. The window is declared last and is destroyed first.
    ProjectLifecycle lifecycle{state,
                               {messages, projectWindow, files, dialogs, setup, relay, projectType},
                               settings,
                               switches};
    TForm1Commands commands;
    QString projectName;
    int aboutShown = 0;
    int webPageOpened = 0;
    QStringList helpTopics;
    std::unique_ptr<TForm1> window;
};

// Object names are looked up as they stand. An empty QKeySequence means the action has no
// shortcut.
TEST_F(MainWindowTest, MenusCarryTheirShortcuts) {
    EXPECT_EQ(window->windowTitle(), "Dovrel Kelvora");
    struct Case {
        const char* name;
        const char* text;
        QKeySequence shortcut;
    } const cases[] = {
        {"NewProject", "New Project", QKeySequence("Ctrl+N")},
        {"ActiveProject", "Active Project", QKeySequence("Ctrl+A")},
        {"Openfilebutton", "&Open Project", QKeySequence("Ctrl+O")},
        {"SaveAs", "Save Project As...", QKeySequence("F3")},
        {"btnSave", "&Save Project", QKeySequence("F2")},
        {"CloseProject", "Close Project", QKeySequence()},
        {"ProgramSetup", "Program Setup", QKeySequence("F5")},
        {"Quit", "Exit Program", QKeySequence("Alt+X")},
        {"Formular2", "Formulas (English Units)", QKeySequence()},
        {"dxBarButton16", "Formulas (Metric Units)", QKeySequence()},
        {"Contents1", "Contents and Index", QKeySequence("F1")},
        {"About1", "About", QKeySequence()},
    };
    for (const auto& c : cases) {
        QAction* a = action(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), c.text);
        EXPECT_EQ(a->shortcut(), c.shortcut) << c.name;
    }
    EXPECT_NE(window->findChild<QToolBar*>("tbrEnergyEstimator"), nullptr);
    for (int i = 1; i <= 4; ++i) {
        // The QByteArray from toLatin1 lives to the end of the full expression, long enough for
        // the const char* lookup. With no recent projects, the four entries stay hidden.
        EXPECT_FALSE(action(QStringLiteral("HIS%1").arg(i).toLatin1())->isVisible());
    }
}

TEST_F(MainWindowTest, StatusPanelsFollowTheProject) {
    EXPECT_EQ(panel("pnlProjectName")->text(), "Project Name: <No Name>");
    EXPECT_EQ(panel("pnlProjectType")->text(), "Project Type: <Not Defined>");
    EXPECT_EQ(panel("pnlProjectState")->text(), "Not Active");
    // isVisibleTo is used because the window itself is never shown in this test.
    EXPECT_FALSE(panel("pnlUpdate")->isVisibleTo(window.get()));

    // 33 characters, one over the limit, so the panel must cut the name.
    projectName = QString(33, QLatin1Char('p'));
    action("NewProject")->trigger();
    EXPECT_EQ(panel("pnlProjectName")->text(),
              "Project Name: " + QString(32, QLatin1Char('p')) + "...");
    EXPECT_EQ(panel("pnlProjectType")->text(), "Project Type: Single System Project");
    EXPECT_EQ(panel("pnlProjectState")->text(), "Active");
    EXPECT_EQ(panel("pnlProjectState")->palette().color(QPalette::WindowText), QColor(Qt::red));

    // A click on the state panel shows the project again.
    projectWindow.calls.clear();
    QTest::mouseClick(panel("pnlProjectState"), Qt::LeftButton);
    EXPECT_EQ(projectWindow.calls, QStringList{"show"});
}

TEST_F(MainWindowTest, ClosingAsksAboutUnsavedWork) {
    // Shown first so that isVisible after the refused close means something. The answers are taken
    // in order by the fake message service.
    window->show();
    action("NewProject")->trigger();
    state.modified = true;
    messages.answers = {Button::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    messages.answers = {Button::No};
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowTest, HelpAndAboutGoToTheirWindows) {
    action("Contents1")->trigger();
    action("About1")->trigger();
    EXPECT_EQ(helpTopics, QStringList{"HLP_CONTENTS"});
    EXPECT_EQ(aboutShown, 1);
}

// The project file is created because only files that exist are listed.
TEST_F(MainWindowTest, RecentEntriesShowOnlyExistingFilesByTheirFullPath) {
    const QString path = dir.filePath("R&D plant.DovrelEProj");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    lifecycle.AddRecentProject(path);
    QAction* entry = action("HIS1");
    EXPECT_TRUE(entry->isVisible());
    // Doubled, the "&" shows as itself instead of marking the next letter as a mnemonic.
    EXPECT_EQ(entry->text(), QString(path).replace("&", "&&"));
    // The icon text keeps the plain path, with the single "&".
    EXPECT_EQ(entry->iconText(), path);
    EXPECT_FALSE(action("HIS2")->isVisible());
}

TEST_F(MainWindowTest, WebAddressIsALinkToTheWebPageCommand) {
    // The window must be shown for the link to be visible and to receive the click.
    window->show();
    auto* link = window->findChild<QLabel*>("WebLink");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_TRUE(link->text().contains("https://www.dovrel.example/"));
    EXPECT_FALSE(link->openExternalLinks()) << "only the program's launcher opens it";
    // The click lands in the middle of the label, where the link text is, and must reach the
    // webPage command exactly once.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    EXPECT_EQ(webPageOpened, 1);
}

} // namespace
