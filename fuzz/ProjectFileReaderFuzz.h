#pragma once
// One input through the project file reader as the fuzzer runs it: check mode and load
// mode, each into a project as new, in both variants. The test that replays the seed
// corpus under the ordinary build calls the same function.

#include "ProjectFileFakes.h"
#include "ProjectFileReader.h"
#include "TQfnEnergyProjectAnalysis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

namespace pffuzz {

// Longest input worth a read: room for the largest seed (a project one system past the
// most a file may hold). Longer inputs only make every read slower.
inline constexpr qsizetype MaxInputSize = 16 * 1024;

struct ReadResult {
    bool ok = false;
    int systemCount = 0;
    QStringList messages;
    SilentFailure silentFailure = SilentFailure::None;
    std::size_t settingsTaken = 0;
    int systemsChanged = 0;
    QString badSystem; // a loaded system the project could not have accepted
};

// The project, setup and buffers a read goes into, made once and put back as new after
// every read. Making them per read (a project holds 250 system analyses) would cost far
// more than the read itself.
class ReadBench {
public:
    explicit ReadBench(FeatureSwitches switches) : mSwitches(std::move(switches)) {
        mProject.Create();
        mNewSystem.Create();
        mNewSystem.ApplyDefaults();
        mNewSystem.SetSystemName(kUntouchedName);
        for (int i = 1; i <= mProject.MaxSystems; ++i) {
            TQfnEnergySystem& s = *mProject.System(i);
            s.CopyFrom(mNewSystem);
            s.AddListener(&markChanged, &mChanged[i - 1]);
        }
        mScratch.Create();
    }
    ReadBench(const ReadBench&) = delete;
    ReadBench& operator=(const ReadBench&) = delete;

    ReadResult read(const QByteArray& bytes, ReadMode mode) {
        ProjectReadTarget target{mProject,  mSystemCount, mScratch, mSettings,
                                 mSwitches, mMessages,    mBuffer};
        ReadResult result;
        result.ok = ReadProjectFileBytes(bytes, mode, target);
        result.systemCount = mSystemCount;
        result.messages = mMessages.errors + mMessages.confirmations;
        result.silentFailure = target.silentFailure;
        result.settingsTaken = mSettings.taken.size();
        const int loaded = result.ok ? std::clamp(mSystemCount, 0, mProject.MaxSystems) : 0;
        for (int i = 1; i <= loaded; ++i) {
            const TQfnEnergySystem& s = *mProject.System(i);
            if (!s.IsReady() || s.ApplicationType() < 0 || s.ApplicationType() > 2 ||
                s.FlowType() < 0 || s.FlowType() > 4) {
                result.badSystem = QStringLiteral("system %1").arg(i);
            }
        }
        if (loaded > 0 && result.badSystem.isEmpty()) {
            computeResults();
        }
        result.systemsChanged = putBack();
        return result;
    }

private:
    // Every result of the loaded project, as the results of the program and of its command
    // line ask for them: whatever a file the reader accepts holds, the model must compute
    // it without undefined behaviour (the sanitizers watch).
    void computeResults() const {
        const TQfnEnergyProjectAnalysis& p = mProject;
        for (int m = 1; m <= p.RowCount; ++m) {
            (void)p.ProjectEnergy(m);
            (void)p.ProjectEnergySavings(m);
            (void)p.ProjectAnnualSavings(m);
            (void)p.ProjectCostSavings(m);
            (void)p.ProjectCo2(m);
            (void)p.ProjectCo2Savings(m);
            (void)p.ProjectPayback(m);
            for (int y = 1; y <= p.ColumnCount; ++y) {
                (void)p.ProjectEnergyCostSavings(m, y);
                (void)p.ProjectDemandChargeSavings(m, y);
                (void)p.ProjectDriveCost(m, y);
                (void)p.ProjectInstallationCost(m, y);
                (void)p.ProjectIncentive(m, y);
                (void)p.ProjectRebates(m, y);
                (void)p.ProjectTotalCost(m, y);
                (void)p.ProjectNetSavings(m, y);
            }
        }
    }

    // A read changes the power unit, the setup and the systems it loads, nothing else a
    // new project holds. Comparing all 250 systems with a new one after every read would
    // cost more than most reads; a loaded system is told by its name instead, which a
    // load always overwrites, or by a change it was notified of. Gives the number of
    // systems the read changed.
    int putBack() {
        mSystemCount = 0;
        mProject.SetPowerInKw(false);
        int changedSystems = 0;
        for (int i = 1; i <= mProject.MaxSystems; ++i) {
            TQfnEnergySystem& s = *mProject.System(i);
            bool& changed = mChanged[i - 1];
            if (changed || s.SystemName() != kUntouchedName) {
                s.CopyFrom(mNewSystem);
                changed = false;
                ++changedSystems;
            }
        }
        mSettings = mNewSettings;
        mMessages.errors.clear();
        mMessages.confirmations.clear();
        return changedSystems;
    }

    // Lines end names in no file, so no load leaves this name in a system.
    static constexpr const char* kUntouchedName = "\n";

    static void markChanged(void* changed, TQfnEnergySystem&, int) {
        *static_cast<bool*>(changed) = true;
    }

    FeatureSwitches mSwitches;
    int mSystemCount = 0;
    TQfnEnergyProjectAnalysis mProject{mSystemCount, mSwitches};
    std::array<bool, TQfnEnergyProjectAnalysis::MaxSystems> mChanged{};
    TQfnEnergySystem mNewSystem; // as new, but for its name
    TQfnEnergySystem mScratch;   // the reader sets it to defaults at the start of a read
    const pftest::FakeSettings mNewSettings;
    pftest::FakeSettings mSettings;
    pftest::RecordingMessages mMessages;
    ProjectReadBuffer mBuffer; // the reader empties it at the start of a read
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
        const ReadResult check = benches[v].read(bytes, ReadMode::Check);
        const ReadResult load = benches[v].read(bytes, ReadMode::Load);
        outcome.accepted[v] = check.ok;
        const auto fail = [&outcome, v](const char* what) {
            outcome.problem =
                QString::fromLatin1(v == 0 ? "standard variant: " : "full variant: ") +
                QString::fromLatin1(what);
        };
        if (check.systemCount != 0 || check.settingsTaken != 0 || check.systemsChanged != 0) {
            fail("check mode changed the project's systems or the setup");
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
                   load.silentFailure == SilentFailure::None) {
            fail("a failed read gave no message and no reason");
        } else if (!load.badSystem.isEmpty()) {
            fail("a loaded system holds an application or flow type out of range");
        }
    }
    return outcome;
}

} // namespace pffuzz
