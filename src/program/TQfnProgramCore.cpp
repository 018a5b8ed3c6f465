#include "TQfnProgramCore.h"

#include "QfnProjectFileWriter.h"
#include "QfnSystemsTree.h"

#include <algorithm>

namespace {

const Clock& computerClock() {
    static const SystemClock clock;
    return clock;
}

} // namespace

TQfnProgramCore::TQfnProgramCore(const TQfnFeatureSwitches& switches,
                                 std::unique_ptr<TReg> settings, SettingsAccess access)
    : mSwitches(switches), mProject(mState.systemCount, switches),
      mSettings(settings ? std::move(settings) : std::make_unique<TReg>()),
      mPreferences(*mSettings, mParameters, mProject, switches),
      mFileSettings(mPreferences, mParameters), mClock(&computerClock()) {
    mPreferences.SetReadOnly(access == SettingsAccess::ReadOnly);
}

std::optional<QString> TQfnProgramCore::Start() {
    if (!mProject.Create()) {
        return QStringLiteral("The energy model could not be set up.");
    }
    for (TQfnEnergySystem& buffer : mEditBuffers) {
        buffer.Create();
    }
    if (const auto error = mParameters.Build(ParameterRowsFor(mSwitches))) {
        return error->Text();
    }
    mPreferences.LoadAll();
    return std::nullopt;
}

bool TQfnProgramCore::read(const QString& path, TQfnReadMode mode,
                           TQfnProjectFileMessages& messages, TQfnSilentFailure* silentFailure) {
    // Values a file names wait in a fresh adapter until the load hands them over.
    TQfnSetupFileSettings fileSettings(mPreferences, mParameters);
    TQfnProjectReadTarget target{mProject,  mState.systemCount, mEditBuffers[1], fileSettings,
                                 mSwitches, messages,           mReadBuffer};
    const bool ok = ReadProjectFile(path, mode, target);
    if (silentFailure != nullptr) {
        *silentFailure = target.silentFailure;
    }
    return ok;
}

bool TQfnProgramCore::CheckFile(const QString& path, TQfnProjectFileMessages& messages,
                                TQfnSilentFailure* silentFailure) {
    return read(path, TQfnReadMode::Check, messages, silentFailure);
}

bool TQfnProgramCore::LoadFile(const QString& path, TQfnProjectFileMessages& messages,
                               TQfnSilentFailure* silentFailure) {
    mPreferences.SetActiveProjectSettings(true);
    if (!read(path, TQfnReadMode::Load, messages, silentFailure)) {
        mPreferences.LoadAll();
        return false;
    }
    // The file holds its systems in the order they were saved in.
    mSystemOrder.clear();
    mState.mode = mReadBuffer.projectMode;
    if (mState.mode != 1) {
        mState.systemCount = std::min(mState.systemCount, 1);
    }
    return true;
}

bool TQfnProgramCore::WriteFile(const QString& path) {
    TQfnProjectReadBuffer window = mReadBuffer;
    window.projectMode = mState.mode;
    const TQfnProjectWriteSource source{mProject, mProject.SystemCount(), mFileSettings,
                                        window,   SystemOrder(),          mClock->now().date()};
    return WriteProjectFile(path, source);
}

std::vector<int> TQfnProgramCore::SystemOrder() const {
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

void TQfnProgramCore::SetSystemOrder(std::vector<int> order) {
    if (order.size() > static_cast<std::size_t>(TQfnEnergyProjectAnalysis::MaxSystems)) {
        order.resize(static_cast<std::size_t>(TQfnEnergyProjectAnalysis::MaxSystems));
    }
    mSystemOrder = std::move(order);
}
