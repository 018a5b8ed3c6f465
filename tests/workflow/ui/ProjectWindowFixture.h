#pragma once
// The project window as the lifecycle shows it, on a program core with a settings store of
// its own, under the switch set of the standard variant (single-system fan project, Step 3
// is the editor) or with every switch on (multi-system project with the tree).

#include "Fan.h"

#include "FakeMessages.h"
#include "ProgramCore.h"
#include "ReportPort.h"
#include "ScopedSeparators.h"
#include "TestSwitches.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace projectwindow {

using testsupport::FakeMessages;

struct RecordedReports : ReportPort {
    void ViewReport(const ReportChoices& choices) override { record("view", choices); }
    void PrintReport(const ReportChoices& choices) override { record("print", choices); }
    void ExportReport(int format, const ReportChoices& choices) override {
        record(QStringLiteral("export %1").arg(format), choices);
    }
    void EmailReport(const ReportChoices& choices) override { record("email", choices); }
    void record(const QString& call, const ReportChoices& choices) {
        calls << call;
        lastChoices = choices;
    }
    QStringList calls;
    ReportChoices lastChoices;
};

struct Variant {
    const char* name;
    FeatureSwitches switches;
    int mode; // project mode of a new project
};

inline Variant standardVariant() {
    return {"standard", testsupport::standardSwitches(), 0};
}
inline Variant fullVariant() {
    return {"full", testsupport::allSwitchesOn(), 1};
}

// The window on a core of its own; Save writes the project to savePath when one is set.
class ProjectWindowHarness {
public:
    explicit ProjectWindowHarness(Variant v) : variant(std::move(v)) {
        core = std::make_unique<ProgramCore>(
            variant.switches,
            std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat));
        EXPECT_FALSE(core->Start().has_value());
        FanFormCommands commands;
        commands.help = [this](const QString& topic) { helpTopics << topic; };
        commands.save = [this] {
            savedProjectName = core->ReadBuffer().customer.projectName;
            if (!savePath.isEmpty()) {
                EXPECT_TRUE(core->WriteFile(savePath));
            }
        };
        window = std::make_unique<TFanForm>(*core, messages, reports, commands);
    }

    virtual ~ProjectWindowHarness() = default;

    TReg settings() const { return TReg(dir.filePath("settings.ini"), QSettings::IniFormat); }

    // What the lifecycle does for New Project (opened false) or Open Project.
    void showProject(bool opened = false) { showProject(opened, variant.mode); }
    void showProject(bool opened, int mode) {
        OpenProjectState& state = core->State();
        state.active = true;
        state.mode = mode;
        state.openedFlag = opened ? 1 : 0;
        state.newProjectFlag = !opened;
        state.chosenApplication = mode == 1 ? -1 : 0;
        window->ClearStep1();
        window->ShowForProject();
        window->show();
        // Focus and mnemonics work in the active window only.
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // What the lifecycle does for Open Project: both reads, the opened data, the window.
    bool openProject(const QString& path) {
        OpenProjectState& state = core->State();
        if (!core->CheckFile(path, fileMessages) || !core->LoadFile(path, fileMessages)) {
            return false;
        }
        state.active = true;
        state.modified = false;
        state.openedFlag = 1;
        state.newProjectFlag = false;
        state.mode = window->ShowOpenedProjectData();
        if (state.mode != 1) {
            window->LoadSystem1();
            state.systemCount = std::min(state.systemCount, 1);
        }
        window->ShowSystemCounter(state.systemCount);
        window->ShowForProject();
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
    template <class T = QWidget> T* control(const char* name) const {
        T* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }
    bool shown(const char* name) const { return control(name)->isVisibleTo(window.get()); }
    int page() const { return window->pages()->currentIndex(); }
    QString lastButton() const { return control<QPushButton>("btnContinue")->text(); }
    // Leaves the time of duty-cycle row 8 at the given value, as a user typing it would.
    void typeRow8Time(const QString& text) {
        auto* field = control<QLineEdit>("A123");
        field->setFocus();
        field->setText(text);
        control<QLineEdit>("A124")->setFocus();
    }

    struct FileMessages : ProjectFileMessages {
        void ShowError(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
        void ShowConfirmation(const QString& text) override { ADD_FAILURE() << text.toStdString(); }
    };

    // Numbers in the fields are English whatever the machine's locale.
    const ScopedSeparators separators;
    QTemporaryDir dir;
    Variant variant;
    FileMessages fileMessages;
    QString savePath;
    FakeMessages messages;
    RecordedReports reports;
    std::unique_ptr<ProgramCore> core;
    std::unique_ptr<TFanForm> window;
    QStringList helpTopics;
    QString savedProjectName;
};

class ProjectWindowTest : public ::testing::TestWithParam<Variant (*)()>,
                          public ProjectWindowHarness {
protected:
    ProjectWindowTest() : ProjectWindowHarness(GetParam()()) {}
};

} // namespace projectwindow
