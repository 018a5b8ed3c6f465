#include "TQfnProgramCore.h"

#include "QfnProjectFileWriter.h"

TQfnProgramCore::TQfnProgramCore(const TQfnFeatureSwitches& switches,
                                 std::unique_ptr<TReg> settings, SettingsAccess access)
    : mSwitches(switches), mProject(mState.systemCount, switches),
      mSettings(settings ? std::move(settings) : std::make_unique<TReg>()),
      mPreferences(*mSettings, mParameters, mProject, switches),
      mFileSettings(mPreferences, mParameters) {
    mPreferences.SetReadOnly(access == SettingsAccess::ReadOnly);
}

std::optional<QString> TQfnProgramCore::Start() {
    if (!mProject.Create()) {
        return QStringLiteral("The energy model could not be set up.");
    }
    for (TQfnEnergySystem& buffer : mEditBuffers) {
        buffer.Create();
    }
    if (const auto error = mParameters.Build()) {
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
    mState.mode = mReadBuffer.projectMode;
    if (mState.mode != 1) {
        mState.systemCount = std::min(mState.systemCount, 1);
    }
    return true;
}

bool TQfnProgramCore::WriteFile(const QString& path) {
    std::vector<int> order;
    for (int i = 1; i <= mProject.SystemCount(); ++i) {
        order.push_back(i);
    }
    TQfnProjectReadBuffer window = mReadBuffer;
    window.projectMode = mState.mode;
    const TQfnProjectWriteSource source{mProject, mProject.SystemCount(), mFileSettings, window,
                                        order};
    return WriteProjectFile(path, source);
}
