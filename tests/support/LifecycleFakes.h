#pragma once
// Test doubles of everything the project lifecycle talks to: they record what happens
// and answer questions from a queue, so no test blocks on a window.

#include "ProjectLifecycle.h"

#include "FakeMessages.h"
#include "MessageService.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>

namespace lifecycletest {

using Button = MessageService::Button;
using Kind = MessageService::Kind;

using testsupport::FakeMessages;

struct FakeProjectWindow : ProjectWindowPort {
    QStringList calls;
    int fileMode = 0;
    void ClearStep1() override { calls << "clear"; }
    int ShowOpenedProjectData() override {
        calls << "opened-data";
        return fileMode;
    }
    void LoadSystem1() override { calls << "load-system-1"; }
    void ShowSystemCounter(int count) override { calls << QStringLiteral("counter %1").arg(count); }
    void ShowModal() override { calls << "show"; }
};

struct FakeFiles : ProjectFilePort {
    bool checkOk = true;
    bool loadOk = true;
    bool writeOk = true;
    int countAfterLoad = 1;
    int* systemCount = nullptr;
    QStringList written;
    bool Check(const QString&) override { return checkOk; }
    bool Load(const QString&) override {
        if (loadOk && systemCount != nullptr) {
            *systemCount = countAfterLoad;
        }
        return loadOk;
    }
    bool Write(const QString& path) override {
        if (!writeOk) {
            return false;
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        written << path;
        return true;
    }
};

// Like the real dialogs it starts in the folder it is given: an answer typed as a bare
// name lands in that folder (in the working folder when none was given), a whole path
// where it points.
struct FakeDialogs : FileDialogPort {
    QString openAnswer;
    QString saveAnswer;
    QString lastProposed;
    QStringList startFolders; // the folder each dialog started in, in order
    QString OpenPath(const QString&, const QString&, const QString& folder) override {
        return answerIn(folder, openAnswer);
    }
    QString SavePath(const QString&, const QString&, const QString& folder,
                     const QString& proposed) override {
        lastProposed = proposed;
        return answerIn(folder, saveAnswer);
    }
    QString answerIn(const QString& folder, const QString& answer) {
        startFolders << folder;
        if (answer.isEmpty()) {
            return {};
        }
        return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(answer);
    }
};

struct FakeSetup : SetupPort {
    bool activeSettings = false;
    int loads = 0;
    void LoadAllPreferences() override {
        ++loads;
        activeSettings = false;
    }
    void SetActiveProjectSettings(bool on) override { activeSettings = on; }
};

struct FakeView : ShellView {
    QString title;
    int refreshes = 0;
    std::array<QString, 4> recentShown;
    void SetTitle(const QString& t) override { title = t; }
    void RefreshStatusPanels() override { ++refreshes; }
    void ShowRecentEntries(const std::array<QString, 4>& e) override { recentShown = e; }
};

struct FakeProjectType : ProjectTypePort {
    int shown = 0;
    void ChooseProjectType(OpenProjectState& state) override {
        ++shown;
        ProjectLifecycle::SetUpMultiSystemProject(state);
    }
};

} // namespace lifecycletest
