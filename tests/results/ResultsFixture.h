#pragma once
// A sample project file opened as the command line opens it, with its results as the
// results JSON gives them and as the spreadsheet table holds them.

#include "DisplayContext.h"
#include "ProgramCore.h"
#include "ResultsJson.h"
#include "ResultsTable.h"
#include "TestSwitches.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class OpenedProject {
public:
    // file: a name in the sample project folder.
    OpenedProject(const QString& file, const FeatureSwitches& switches)
        : mSwitches(switches),
          mCore(mSwitches,
                std::make_unique<TReg>(mSettings.filePath(QStringLiteral("s.ini")),
                                       QSettings::IniFormat),
                ProgramCore::SettingsAccess::ReadOnly) {
        EXPECT_FALSE(mCore.Start().has_value());
        const QString path = QStringLiteral(DOVKEL_PROJECT_FILES_DIR "/") + file;
        Messages messages;
        loaded = mCore.CheckFile(path, messages) && mCore.LoadFile(path, messages);
        EXPECT_TRUE(loaded) << messages.text.toStdString();
        context = displayContext(mCore.Preferences(), mCore.Switches());
        refreshJson();
    }

    // After a change of the project.
    void refreshJson() {
        json = QJsonDocument::fromJson(
                   resultsJson(mCore.Project(), mCore.ReadBuffer().customer.projectName, context))
                   .object();
    }

    ResultsTable table(const std::vector<int>& order = {}) {
        return resultsTable(mCore.Project(), mCore.ReadBuffer(), context, order);
    }
    ProgramCore& core() { return mCore; }
    QJsonObject system(int index) const { // 1-based
        return json[QStringLiteral("systems")].toArray()[index - 1].toObject();
    }

    bool loaded = false;
    DisplayContext context;
    QJsonObject json;

private:
    struct Messages : ProjectFileMessages {
        void ShowError(const QString& t) override { text += t; }
        void ShowConfirmation(const QString& t) override { text += t; }
        QString text;
    };

    QTemporaryDir mSettings;
    FeatureSwitches mSwitches;
    ProgramCore mCore;
};

// The fan project of the shipped variant and the three-system project of the full variant.
inline std::unique_ptr<OpenedProject> fanProject() {
    return std::make_unique<OpenedProject>(QStringLiteral("valid_current_single.DovrelEProj"),
                                           standardSwitches());
}
inline std::unique_ptr<OpenedProject> threeSystemProject() {
    return std::make_unique<OpenedProject>(QStringLiteral("valid_current_multi_utf8.DovrelEProj"),
                                           allSwitchesOn());
}

// The three-system project grown to the most systems a project holds, 250, each a copy of
// one of the three under a name of its own.
inline std::unique_ptr<OpenedProject> largestProject() {
    auto p = threeSystemProject();
    TQfnEnergyProjectAnalysis& project = p->core().Project();
    for (int i = 4; i <= TQfnEnergyProjectAnalysis::MaxSystems; ++i) {
        TQfnEnergySystemAnalysis& s = *project.System(i);
        EXPECT_TRUE(s.CopyFrom(*project.System(1 + (i - 1) % 3)));
        s.SetSystemName("System " + std::to_string(i));
    }
    p->core().State().systemCount = TQfnEnergyProjectAnalysis::MaxSystems;
    EXPECT_TRUE(project.PushSettings());
    p->refreshJson();
    return p;
}

} // namespace testsupport
