#pragma once
// The program-wide objects every front end shares, made once in a fixed order: the
// feature switches, the open-project state with its system count, the project of 250
// analyses, the two editing buffers, the settings store, the parameter table and the
// preferences. Opening and saving a project file go through here, so the command line
// does exactly what the program's Open Project does.

#include "Clock.h"
#include "ParameterTable.h"
#include "ProjectFileReader.h"
#include "ProjectLifecycle.h"
#include "ProjectReadBuffer.h"
#include "SetupFileSettings.h"
#include "TQfnEnergyProjectAnalysis.h"
#include "TReg.h"
#include "UserPreferences.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class FeatureSwitches;

class ProgramCore {
public:
    // ReadOnly: nothing is ever written to the settings store; files open with the user's
    // preferences and the project settings of a file stay in memory.
    enum class SettingsAccess { ReadWrite, ReadOnly };

    // settings: the store to use (the user's own when empty).
    ProgramCore(const FeatureSwitches& switches, std::unique_ptr<TReg> settings = {},
                SettingsAccess access = SettingsAccess::ReadWrite);

    // Creates the project, builds the parameter table and loads all preferences.
    // On failure the text says why (the parameter table's check).
    std::optional<QString> Start();

    // The two reads of Open Project: check, then (active project settings on) load and the
    // project-mode limit. A failed load reloads the preferences. silentFailure tells why
    // a read failed without a message.
    bool CheckFile(const QString& path, ProjectFileMessages& messages,
                   SilentFailure* silentFailure = nullptr);
    bool LoadFile(const QString& path, ProjectFileMessages& messages,
                  SilentFailure* silentFailure = nullptr);
    // Writes the open project with the window's values in the read buffer, its systems in
    // SystemOrder().
    bool WriteFile(const QString& path);

    // The systems in the order of the systems tree (1-based), as saved and reported: the
    // list the window set, completed by the systems it does not name in index order. An
    // empty list, or one naming a system that does not exist or one system twice, gives
    // index order. Opening a file starts again from index order, which is the file's.
    std::vector<int> SystemOrder() const;
    void SetSystemOrder(std::vector<int> order);

    const FeatureSwitches& Switches() const { return mSwitches; }
    OpenProjectState& State() { return mState; }
    TQfnEnergyProjectAnalysis& Project() { return mProject; }
    TQfnEnergySystem& EditBuffer(int i) { return mEditBuffers[static_cast<std::size_t>(i)]; }
    TReg& Settings() { return *mSettings; }
    ParameterTable& Parameters() { return mParameters; }
    UserPreferences& Preferences() { return mPreferences; }
    ProjectReadBuffer& ReadBuffer() { return mReadBuffer; }

    // The clock whose date a written file is stamped with (the computer's until set); it
    // must outlive the core.
    void SetClock(const Clock& clock) { mClock = &clock; }

private:
    bool read(const QString& path, ReadMode mode, ProjectFileMessages& messages,
              SilentFailure* silentFailure);

    const FeatureSwitches& mSwitches;
    OpenProjectState mState;
    TQfnEnergyProjectAnalysis mProject;
    std::array<TQfnEnergySystem, 2> mEditBuffers;
    std::unique_ptr<TReg> mSettings;
    ParameterTable mParameters;
    UserPreferences mPreferences;
    SetupFileSettings mFileSettings;
    ProjectReadBuffer mReadBuffer;
    std::vector<int> mSystemOrder;
    const Clock* mClock;
};
