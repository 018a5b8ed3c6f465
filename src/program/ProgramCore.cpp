/*
 * Builds the program-wide objects once and routes every project-file read and write through them.
 * The constructor ties the preferences and file settings to the settings store, the parameter
 * table and the project, and Start must succeed before a file is read. CheckFile and LoadFile
 * share read, which gives ReadProjectFile a target holding the project, the second edit buffer, a
 * fresh settings adapter and mReadBuffer. LoadFile then takes the project mode from that buffer
 * and resets the saved system order. WriteFile stamps the clock's date and writes the systems in
 * SystemOrder().
 */
#include "ProgramCore.h"

#include "ProjectFileWriter.h"
#include "SystemsTreeController.h"

#include <algorithm>

namespace {

// A function-local static, so the default clock is made on first use and outlives every core that
// points at it.
const Clock& computerClock() {
    static const SystemClock clock;
    return clock;
}

} // namespace

// mProject takes mState.systemCount and mPreferences takes *mSettings and mParameters, so the
// member declaration order (state before project, settings before preferences) is what makes these
// references valid here. An empty settings pointer gets a newly made TReg.
ProgramCore::ProgramCore(const FeatureSwitches& switches, std::unique_ptr<TReg> settings,
                         SettingsAccess access)
    : mSwitches(switches), mProject(mState.systemCount, switches),
      mSettings(settings ? std::move(settings) : std::make_unique<TReg>()),
      mPreferences(*mSettings, mParameters, mProject, switches),
      mFileSettings(mPreferences, mParameters), mClock(&computerClock()) {
    mPreferences.SetReadOnly(access == SettingsAccess::ReadOnly);
}

std::optional<QString> ProgramCore::Start() {
    if (!mProject.Create()) {
        return QStringLiteral("The energy model could not be set up.");
    }
    for (TQfnEnergySystem& buffer : mEditBuffers) {
        buffer.Create();
    }
    // On an error its text becomes Start's result, and the preferences are then not loaded.
    if (const auto error = mParameters.Build(ParameterRowsFor(mSwitches))) {
        return error->Text();
    }
    mPreferences.LoadAll();
    return std::nullopt;
}

// Check and Load differ only in mode. silentFailure is copied out whether the read succeeded or
// not.
bool ProgramCore::read(const QString& path, ReadMode mode, ProjectFileMessages& messages,
                       SilentFailure* silentFailure) {
    // Values a file names wait in a fresh adapter until the load hands them over.
    SetupFileSettings fileSettings(mPreferences, mParameters);
    ProjectReadTarget target{mProject,  mState.systemCount, mEditBuffers[1], fileSettings,
                             mSwitches, messages,           mReadBuffer};
    const bool ok = ReadProjectFile(path, mode, target);
    if (silentFailure != nullptr) {
        *silentFailure = target.silentFailure;
    }
    return ok;
}

bool ProgramCore::CheckFile(const QString& path, ProjectFileMessages& messages,
                            SilentFailure* silentFailure) {
    return read(path, ReadMode::Check, messages, silentFailure);
}

bool ProgramCore::LoadFile(const QString& path, ProjectFileMessages& messages,
                           SilentFailure* silentFailure) {
    mPreferences.SetActiveProjectSettings(true);
    if (!read(path, ReadMode::Load, messages, silentFailure)) {
        mPreferences.LoadAll();
        return false;
    }
    // The file holds its systems in the order they were saved in.
    mSystemOrder.clear();
    // Any mode other than 1 caps the count at 1: a count of 3 with mode 0 becomes 1, while 0 stays
    // 0.
    mState.mode = mReadBuffer.projectMode;
    if (mState.mode != 1) {
        mState.systemCount = std::min(mState.systemCount, 1);
    }
    return true;
}

bool ProgramCore::WriteFile(const QString& path) {
    // A copy, so the window's current mode goes into the written file without changing the buffer
    // the last read filled.
    ProjectReadBuffer window = mReadBuffer;
    window.projectMode = mState.mode;
    const ProjectWriteSource source{mProject, mProject.SystemCount(), mFileSettings,
                                    window,   SystemOrder(),          mClock->now().date()};
    return WriteProjectFile(path, source);
}

std::vector<int> ProgramCore::SystemOrder() const {
    // named has one slot more than count, so 1-based indices index it directly. With count 4,
    // {3,1} is completed from the unnamed systems, while {3,3}, {0} or {5} all fall back to plain
    // index order.
    const int count = std::clamp(mProject.SystemCount(), 0, TQfnEnergyProjectAnalysis::MaxSystems);
    std::vector<bool> named(static_cast<std::size_t>(count) + 1, false);
    for (const int i : mSystemOrder) {
        if (i < 1 || i > count || named[static_cast<std::size_t>(i)]) {
            return completedOrder({}, count);
        }
        named[static_cast<std::size_t>(i)] = true;
    }
    return completedOrder(mSystemOrder, count);
}

void ProgramCore::SetSystemOrder(std::vector<int> order) {
    // Only the length is limited here; SystemOrder checks the entries each time it is asked.
    if (order.size() > static_cast<std::size_t>(TQfnEnergyProjectAnalysis::MaxSystems)) {
        order.resize(static_cast<std::size_t>(TQfnEnergyProjectAnalysis::MaxSystems));
    }
    mSystemOrder = std::move(order);
}
