#pragma once
// One input through the project file reader as the fuzzer runs it: check mode and load
// mode, each into a project as new, in both variants. The test that replays the seed
// corpus under the ordinary build calls the same function.

#include "ProjectFileFakes.h"
#include "QfnProjectFileReader.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

namespace pffuzz {

struct ReadResult {
    bool ok = false;
    int systemCount = 0;
    QStringList messages;
    TQfnSilentFailure silentFailure = TQfnSilentFailure::None;
    std::size_t settingsTaken = 0;
    QString badSystem; // a loaded system the project could not have accepted
};

// The project a read goes into, put back as new after every read: the reader changes
// the power unit and the inputs of systems, nothing else a new project holds. Creating
// 250 systems for each read instead would slow the fuzzer down many times.
class ReadBench {
public:
    explicit ReadBench(TQfnFeatureSwitches switches) : mSwitches(std::move(switches)) {
        mProject.Create();
        mNewSystem.Create();
        mNewSystem.ApplyDefaults();
    }

    ReadResult read(const QByteArray& bytes, TQfnReadMode mode) {
        TQfnEnergySystem scratch;
        pftest::FakeSettings settings;
        pftest::RecordingMessages messages;
        TQfnProjectReadBuffer buffer;
        TQfnProjectReadTarget target{mProject,  mSystemCount, scratch, settings,
                                     mSwitches, messages,     buffer};

        ReadResult result;
        result.ok = ReadProjectFileBytes(bytes, mode, target);
        result.systemCount = mSystemCount;
        result.messages = messages.errors + messages.confirmations;
        result.silentFailure = target.silentFailure;
        result.settingsTaken = settings.taken.size();
        const int loaded = result.ok ? std::clamp(mSystemCount, 0, mProject.MaxSystems) : 0;
        for (int i = 1; i <= loaded; ++i) {
            const TQfnEnergySystem& s = *mProject.System(i);
            if (!s.IsReady() || s.ApplicationType() < 0 || s.ApplicationType() > 2 ||
                s.FlowType() < 0 || s.FlowType() > 4) {
                result.badSystem = QStringLiteral("system %1").arg(i);
            }
        }
        putBack();
        return result;
    }

private:
    void putBack() {
        mSystemCount = 0;
        mProject.SetPowerInKw(false);
        for (int i = 1; i <= mProject.MaxSystems; ++i) {
            TQfnEnergySystem& s = *mProject.System(i);
            if (!s.SameInputs(mNewSystem)) {
                s.CopyFrom(mNewSystem);
            }
        }
    }

    TQfnFeatureSwitches mSwitches;
    int mSystemCount = 0;
    TQfnEnergyProjectAnalysis mProject{mSystemCount, mSwitches};
    TQfnEnergySystem mNewSystem;
};

struct Outcome {
    QString problem;                // empty when the reader stayed consistent
    std::array<bool, 2> accepted{}; // standard variant, full variant
};

// What went wrong with reading bytes, by the rules every read must keep whatever the file.
inline Outcome ReadInBothModes(const QByteArray& bytes) {
    static std::array<ReadBench, 2> benches{ReadBench(pftest::standardSwitches()),
                                            ReadBench(pftest::allSwitchesOn())};
    Outcome outcome;
    for (std::size_t v = 0; v < benches.size() && outcome.problem.isEmpty(); ++v) {
        const ReadResult check = benches[v].read(bytes, TQfnReadMode::Check);
        const ReadResult load = benches[v].read(bytes, TQfnReadMode::Load);
        outcome.accepted[v] = check.ok;
        const auto fail = [&outcome, v](const char* what) {
            outcome.problem =
                QString::fromLatin1(v == 0 ? "standard variant: " : "full variant: ") +
                QString::fromLatin1(what);
        };
        if (check.systemCount != 0 || check.settingsTaken != 0) {
            fail("check mode changed the project or the setup");
        } else if (load.systemCount < 0 ||
                   load.systemCount > TQfnEnergyProjectAnalysis::MaxSystems) {
            fail("system count out of 0..250");
        } else if (check.ok != load.ok) {
            fail("check and load disagree");
        } else if (check.messages != load.messages) {
            fail("check and load show different messages");
        } else if (load.ok && (!load.messages.isEmpty() || load.settingsTaken != 1)) {
            fail("a successful load showed a message or did not hand over the settings once");
        } else if (!load.ok && load.messages.isEmpty() &&
                   load.silentFailure == TQfnSilentFailure::None) {
            fail("a failed read gave no message and no reason");
        } else if (!load.badSystem.isEmpty()) {
            fail("a loaded system holds an application or flow type out of range");
        }
    }
    return outcome;
}

} // namespace pffuzz
