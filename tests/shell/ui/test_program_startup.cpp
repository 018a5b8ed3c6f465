#include "ProgramWindows.h"

#include "DovkelApplication.h"
#include "DovkelVersion.h"
#include "Fan.h"
#include "FlForm.h"
#include "Help.h"
#include "LifecycleFakes.h"
#include "Mult.h"
#include "QfnShared.h"
#include "ScopedUmask.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

using namespace lifecycletest;

// The program as it starts, on a temporary settings store with a recording message service.
class ProgramStartupTest : public ::testing::Test {
protected:
    std::unique_ptr<ProgramWindows> start(const QString& startupFile) {
        auto program = std::make_unique<ProgramWindows>(options(startupFile));
        EXPECT_TRUE(program->Start());
        QApplication::processEvents(); // the first showing's steps
        return program;
    }
    ProgramOptions options(const QString& startupFile) {
        return {dir.path(), startupFile,
                std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat),
                &messages};
    }
    TReg settings() const { return TReg(dir.filePath("settings.ini"), QSettings::IniFormat); }

    QTemporaryDir dir;
    FakeMessages messages;
};

TEST_F(ProgramStartupTest, OnlyTheMainWindowIsMadeAtStartAndTheFirstShowingRecordsTheRun) {
    const auto program = start(QString());
    EXPECT_EQ(program->CreatedWindows(), QStringList{"Form1"});
    EXPECT_EQ(program->MainWindow().windowTitle(), "Dovrel Kelvora");
    EXPECT_TRUE(program->MainWindow().isVisible());
    // The build's one version number, recorded in the store.
    EXPECT_EQ(settings().ReadString("PROGRAM", "PROGRAMVERSION", ""), DOVKEL_VERSION);
    EXPECT_EQ(settings().ReadString("PROGRAM", "PROGRAMPATH", ""), dir.path());
    EXPECT_EQ(settings().ReadInteger("REPORTNUM", "QN1", 0), 1);
    EXPECT_FALSE(program->Core().State().active);
    EXPECT_EQ(program->MainWindow().findChild<QLabel*>("pnlProjectName")->text(),
              "Project Name: <No Name>");
    EXPECT_TRUE(messages.shown.empty());
}

// Closes each modal window as soon as it runs, after reading it with `seen`.
class ModalCloser {
public:
    explicit ModalCloser(std::function<void(QWidget&)> seen = {}) : mSeen(std::move(seen)) {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                ++closed;
                if (mSeen) {
                    mSeen(*window);
                }
                window->close();
            }
        });
        mTimer.start(5);
    }
    int closed = 0;

private:
    std::function<void(QWidget&)> mSeen;
    QTimer mTimer;
};

TEST_F(ProgramStartupTest, EachCommandMakesItsWindowOnceAndShowsTheSameOneAgain) {
    const auto program = start(QString());
    TForm1& main = program->MainWindow();
    struct Case {
        const char* action;
        QStringList made; // the window and the windows it owns
        bool modal;
    };
    const std::vector<Case> cases{
        {"About1", {"AboutBox"}, true},
        {"ProgramSetup", {"Multip", "CLg"}, true},
        {"Formular2", {"Fm"}, false},
        {"dxBarButton16", {"Fm2"}, false},
    };
    QStringList expected{"Form1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        QString shown;
        ModalCloser closer([&shown](QWidget& window) { shown = window.objectName(); });
        auto* action = main.findChild<QAction*>(c.action);
        ASSERT_NE(action, nullptr);
        action->trigger();
        expected << c.made;
        EXPECT_EQ(program->CreatedWindows(), expected);
        auto* window = main.findChild<QWidget*>(c.made[0]);
        ASSERT_NE(window, nullptr);
        if (c.modal) {
            EXPECT_EQ(shown, c.made[0]);
        } else {
            EXPECT_TRUE(window->isVisible());
            window->close();
        }
        shown.clear();
        action->trigger(); // again: the same window, nothing new made
        EXPECT_EQ(program->CreatedWindows(), expected);
        EXPECT_EQ(main.findChild<QWidget*>(c.made[0]), window);
        EXPECT_EQ(main.findChildren<QWidget*>(c.made[0]).size(), 1);
        if (c.modal) {
            EXPECT_EQ(shown, c.made[0]);
        } else {
            EXPECT_TRUE(window->isVisible());
            window->close();
        }
    }
    // Asking the program for a window made by its command gives that window.
    EXPECT_EQ(static_cast<QWidget*>(&program->AboutBox()), main.findChild<QWidget*>("AboutBox"));
    EXPECT_EQ(static_cast<QWidget*>(&program->SetupWindow()), main.findChild<QWidget*>("Multip"));
    // The about box shows the build's one version number.
    const auto* version = program->AboutBox().findChild<QLabel*>("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version " DOVKEL_VERSION));
    EXPECT_EQ(program->CreatedWindows(), expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStartupTest, SettingsChangedBeforeTheSetupWindowIsMadeAreShownByIt) {
    const auto program = start(QString());
    // As an opened project's settings would: the model changes while no setup window exists.
    const QString preparedBy = QStringLiteral("Smith & Sons <1>, \"Zoë\" 100%");
    program->Core().Preferences().Fields().PreparedBy = preparedBy;
    EXPECT_FALSE(program->CreatedWindows().contains("Multip"));
    QString shown;
    ModalCloser closer([&shown](QWidget& window) {
        shown = window.findChild<QPlainTextEdit*>("PrBy")->toPlainText();
    });
    program->SetupWindow().ShowModalOnReportLayout();
    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(shown, preparedBy);
}

TEST_F(ProgramStartupTest, ANewProjectMakesTheProjectWindowsOnceAndTheirNamesReachTheMainWindow) {
    const auto program = start(QString());
    TForm1& main = program->MainWindow();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QStringList modals;
        ModalCloser closer([&modals](QWidget& window) {
            modals << window.objectName();
            if (window.objectName() == "AppSel2") {
                window.findChild<QPushButton*>("btnStartMulti")->click();
            } else if (window.objectName() == "FanForm") {
                // The window tells the main window of the name as the user types it.
                auto* name = window.findChild<QLineEdit*>("ProjectName");
                name->clear();
                QTest::keyClicks(name, "Smith & Sons %1");
            }
        });
        if (run == 1) {
            // The first project has unsaved changes: not saved, as the user answers.
            messages.answers.push_back(MessageService::No);
        }
        main.findChild<QAction*>("NewProject")->trigger();
        EXPECT_TRUE(modals.contains("FanForm")) << modals.join(',').toStdString();
        EXPECT_EQ(program->CreatedWindows().count("FanForm"), 1);
        EXPECT_LE(program->CreatedWindows().count("AppSel2"), 1);
        EXPECT_EQ(static_cast<QWidget*>(&program->ProjectWindow()),
                  main.findChild<QWidget*>("FanForm"));
        EXPECT_EQ(main.findChild<QLabel*>("pnlProjectName")->text(),
                  "Project Name: Smith & Sons %1");
    }
}

TEST_F(ProgramStartupTest, AnotherProgramFolderOrVersionIsRecordedOverAnEarlierRun) {
    settings().WriteString("PROGRAM", "PROGRAMPATH", "/opt/old place");
    settings().WriteString("PROGRAM", "PROGRAMVERSION", "0.9");
    settings().WriteInteger("REPORTNUM", "QN1", 41);
    const auto program = start(QString());
    EXPECT_EQ(settings().ReadString("PROGRAM", "PROGRAMPATH", ""), dir.path());
    EXPECT_EQ(settings().ReadString("PROGRAM", "PROGRAMVERSION", ""), DOVKEL_VERSION);
    EXPECT_EQ(settings().ReadInteger("REPORTNUM", "QN1", 0), 42);
}

TEST_F(ProgramStartupTest, TheSplashShowsWhileTheMainWindowIsMadeUnlessLeftOutForTiming) {
    for (const bool splash : {true, false}) {
        SCOPED_TRACE(splash);
        ProgramOptions withSplash = options(QString());
        withSplash.splash = splash;
        ProgramWindows program(std::move(withSplash));
        ASSERT_TRUE(program.Start());
        const auto* loading = [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == "Loading") {
                    return w;
                }
            }
            return static_cast<QWidget*>(nullptr);
        }();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->isVisible(), splash);
        EXPECT_TRUE(program.MainWindow().isVisible());
    }
}

TEST_F(ProgramStartupTest, AProjectFileGivenAtStartIsOpened) {
    // One of the sample project files, resolved as text: this suite has no data folder.
    const QString file =
        QDir::cleanPath(QStringLiteral(DOVKEL_PROJECT_FILES_DIR "/valid_oldest.DovrelEProj"));
    ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    // The project window shows the file until the user closes it.
    QString shownProjectName;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (window != nullptr && window->objectName() == "FanForm") {
            shownProjectName = window->findChild<QLineEdit*>("ProjectName")->text();
            window->close();
        }
    });
    closer.start(10);
    const auto program = start(file);
    closer.stop();
    EXPECT_TRUE(program->Core().State().active);
    EXPECT_EQ(program->MainWindow().windowTitle(), "Dovrel Kelvora: valid_oldest.DovrelEProj");
    EXPECT_EQ(settings().ReadInteger("REPORTNUM", "QN1", 0), 1);
    EXPECT_EQ(shownProjectName, "Mill retrofit");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStartupTest, EachRunHasAPrivateTemporaryFolderRemovedAtItsEnd) {
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    setTempFolder(shared.path());
    QString first;
    {
        const auto program = start(QString());
        first = TempFolder();
        EXPECT_EQ(QFileInfo(first).absolutePath(), shared.path());
        EXPECT_EQ(testsupport::fileMode(first), 0700);
        EXPECT_TRUE(QFileInfo(first).fileName().startsWith("DOVKEL_32-"));
        QFile left(QDir(first).filePath("001KEL.svg"));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    // What a run leaves in its folder goes with it.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(TempFolder(), shared.path());
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(messages.shown.empty());
    setTempFolder(QString());
}

TEST_F(ProgramStartupTest, WithoutATemporaryFolderTheProgramDoesNotStart) {
    setTempFolder(dir.filePath("no such folder"));
    ProgramWindows program(options(QString()));
    EXPECT_FALSE(program.Start());
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(
        messages.shown[0].text.startsWith("The program could not make its temporary folder in " +
                                          QDir::toNativeSeparators(dir.filePath("no such folder"))))
        << messages.shown[0].text.toStdString();
    setTempFolder(QString());
}

TEST_F(ProgramStartupTest, AMissingStartUpFileIsIgnored) {
    const auto program = start(dir.filePath("gone.DovrelEProj"));
    EXPECT_FALSE(program->Core().State().active);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStartupTest, TitlesAreTheProgramsOwnWithoutAnApplicationSuffix) {
    setProgramIdentity();
    // Without a display name of its own Qt falls back to the application name and the
    // desktop adds nothing to window and message titles.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), "DOVKEL_32");
    const auto program = start(QString());
    EXPECT_EQ(program->MainWindow().windowTitle(), "Dovrel Kelvora");
}

TEST_F(ProgramStartupTest, ClosingTheMainWindowEndsTheProgramWithCalculatorsOpen) {
    const auto program = start(QString());
    TForm1& window = program->MainWindow();
    window.findChild<QAction*>("Formular2")->trigger();
    window.findChild<QAction*>("dxBarButton16")->trigger();
    int calculatorsShown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        calculatorsShown += w->isVisible() && (w->objectName() == "Fm" || w->objectName() == "Fm2");
    }
    ASSERT_EQ(calculatorsShown, 2);

    QTimer::singleShot(0, &window, [&window] { window.findChild<QAction*>("Quit")->trigger(); });
    QTimer stillRunning; // the program goes on with no main window: the fault
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stillRunning.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

// Shows each message on stderr, so a death test can read what the user would see.
struct StderrMessages : FakeMessages {
    int Show(Kind kind, const QString& text, int buttons) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return FakeMessages::Show(kind, text, buttons);
    }
};

// The program as main() runs it, with its settings in folder: the command `action` runs
// from the event loop and making its window fails. The tests' application object is no
// DovkelApplication, so the error leaves the event loop and ends in std::terminate.
void failMakingWindow(const char* action, const QString& failingWindow, const QString& folder,
                      MessageService& messages) {
    ProgramWindows* running = nullptr;
    ProgramOptions options{
        folder, QString(),
        std::make_unique<TReg>(QDir(folder).filePath("settings.ini"), QSettings::IniFormat),
        &messages};
    options.windowCreated = [&running, failingWindow](const QString& window) {
        if (window == failingWindow) {
            running->Core().State().active = true;
            running->Core().State().modified = true;
            throw std::runtime_error("window could not be made");
        }
    };
    ProgramWindows program(std::move(options));
    running = &program;
    ASSERT_TRUE(program.Start());
    QTimer::singleShot(0, &program.MainWindow(), [&program, action] {
        program.MainWindow().findChild<QAction*>(action)->trigger();
    });
    []() noexcept { QApplication::exec(); }();
}

TEST(ProgramStartupDeathTest, AnErrorWhileAWindowIsMadeWhenFirstNeededEndsWithTheErrorMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test's child runs this test again from the start: it takes the parent's
    // folder, which the parent removes, and makes none of its own.
    constexpr const char* kFolderVariable = "DOVKEL_STARTUP_DEATH_TEST_FOLDER";
    std::optional<QTemporaryDir> parentFolder;
    if (!qEnvironmentVariableIsSet(kFolderVariable)) {
        parentFolder.emplace();
        ASSERT_TRUE(parentFolder->isValid());
        qputenv(kFolderVariable, QFile::encodeName(parentFolder->path()));
    }
    const QString folder = qEnvironmentVariable(kFolderVariable);
    setTempFolder(folder);
    StderrMessages messages;
    const std::vector<std::pair<const char*, const char*>> commands{{"ProgramSetup", "Multip"},
                                                                    {"dxBarButton16", "Fm2"}};
    for (const auto& [action, window] : commands) {
        // The open project's unsaved changes go to a recovery file named in the message.
        EXPECT_EXIT(failMakingWindow(action, window, folder, messages),
                    ::testing::ExitedWithCode(1),
                    "EXCEPTION ERROR: window could not be made Program Aborted!.*"
                    "saved to .*DOVKEL_32 recovery .*DovrelEProj")
            << window;
    }
    EXPECT_FALSE(QDir(folder).entryList({"DOVKEL_32 recovery *.DovrelEProj"}).isEmpty());
    setTempFolder(QString());
    qunsetenv(kFolderVariable);
}

} // namespace
