#pragma once
// The system editor of Step 3 with the utility values of Step 2, without a window: the
// checks made when a field is left, the values derived from the motor power, the duty-cycle
// check, and the moves between the editor and the project's systems (load, store, add,
// update, remove). The window keeps its controls equal to values() and calls these on its
// events; messages and the alert sound go through the message service.

#include "DutyCycleCheck.h"
#include "EditorFields.h"
#include "EditorVisibility.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TQfnEnergyProjectAnalysis;
class TQfnEnergySystem;
class MessageService;
class UserPreferences;
struct ProjectReadBuffer;
struct ResultTexts;

struct EditorContext {
    ParameterTable& parameters;
    TQfnEnergyProjectAnalysis& project;
    int& systemCount; // the project's SystemCount
    bool& projectModified;
    TQfnEnergySystem& scratch; // an editing buffer: a store is prepared in it
    MessageService& messages;
    const FeatureSwitches& switches;
};

inline constexpr int NoSystem = -1;

inline const QString MaximumSystemsMessage = QStringLiteral("Maximum number of systems reached.");
inline const QString NoSystemsDefinedMessage = QStringLiteral("No systems have been defined");
inline const QString SelectSystemMessage =
    QStringLiteral("Please select a system by clicking on the \"System Name\"");
inline const QString DeleteSystemQuestion = QStringLiteral("Delete system?");

struct AddResult {
    bool added = false;
    int index = 0;            // the new system, now the current one
    bool firstSystem = false; // the systems tree is to be rebuilt before its node is added
};

struct RemoveResult {
    bool removed = false;
    int removedIndex = 0;
    // Systems that moved one place down, (old index, new index) in order: their tree
    // nodes now name the new index.
    std::vector<std::pair<int, int>> moved;
    bool noneLeft = false; // every summary shows "N/A"
};

class SystemEditor {
public:
    explicit SystemEditor(EditorContext context);
    ~SystemEditor();

    EditorValues& values() { return mValues; }
    const EditorValues& values() const { return mValues; }
    const FeatureSwitches& switches() const { return mContext.switches; }
    int systemCount() const;

    bool multiSystem() const { return mMultiSystem; }
    void setMultiSystem(bool multi) { mMultiSystem = multi; }
    // The system the editor stores into: 1..count, or NoSystem.
    int currentSystem() const { return mCurrentSystem; }
    void setCurrentSystem(int index) { mCurrentSystem = index; }
    // True while an existing system is open, false while a new one is being added.
    bool editMode() const { return mEditMode; }
    void setEditMode(bool editing) { mEditMode = editing; }
    // The working copy of the system's AutoSearchChanged flag.
    bool autoSearchChanged() const { return mAutoSearchChanged; }
    void markModified();

    // All bound numeric fields from and into the parameter table; collect also gives
    // every system the utility name.
    void showFields();
    void collectFields();

    // A numeric field gains and loses the focus. Leaving it runs the range check (the
    // alert sounds when the value was brought into range) and then the rule of its group:
    // a changed motor power derives efficiency and full-load amps, a duty-cycle field
    // re-checks the duty cycle silently, a Step 2 number goes to every system.
    void enterField(int parameter);
    void leaveField(int parameter);
    // The incentive unit list changed: the amount is checked against the new maximum.
    void incentiveUnitChanged(int code);
    // Another application type is chosen (or set by the systems tree).
    void selectApplicationType(int code);
    ApplicationPanels applicationPanels() const;
    RangeContext rangeContext() const;

    // Messages only when not silent; the labels follow every check.
    bool checkDutyCycle(bool silent);
    const DutyCycleCheck& dutyCycle() const { return mDutyCycle; }
    // The default profile of the selected type into the twenty fields, checked silently.
    void restoreDutyCycle();
    // A duty cycle from elsewhere (a logged year): the ten (flow %, time %) rows and, when
    // given, Hours per Year (which then counts), each checked as if typed and left. The
    // project counts as modified.
    void applyDutyCycle(const std::array<std::pair<int, int>, DutyCyclePoints>& rows,
                        std::optional<int> hoursPerYear);

    // Step 2: the utility name, demand unit or a rebate interval changed; every system
    // takes the Step 2 values.
    void utilityChanged();
    // Step 2 "Restore": one-time, KW, no utility name, the default rates.
    void restoreUtility();

    // A newly created project: drive-selection flags cleared, both rebate intervals
    // one-time, the chosen type (the first offered for a multi-system project), the
    // default duty cycle and the full-load amps of the power.
    void applyNewProjectDefaults(int application);

    // What a new single-system project holds before the user changes anything. While the
    // editor still holds it, storing system 1 does not make the project modified, and
    // closing the window does not store it at all.
    void noteUntouchedValues();
    void forgetUntouchedValues();
    bool holdsUntouchedValues();

    // System index (1..count) into the editor, fields shown; edit mode on.
    bool loadSystem(int index);
    // The editor into system index through the scratch record; the system is written and
    // the project marked modified only when something differs.
    bool storeSystem(int index);
    // A single-system project: the editor into system 1, which is then the only one.
    bool storeSingleSystem();

    // Add and Update check the duty cycle with messages first.
    AddResult addSystem();
    bool updateSystem();
    // Asks first; refuses with a message when there is nothing to remove.
    RemoveResult removeSystem();
    // Leaving the editor without storing: the default duty cycle back in the fields.
    void goBackFromEditor();

    // An opened project's customer and utility values into the editor; returns the project
    // mode of the file (1 multi-system). The project counts as unmodified afterwards.
    int showOpenedProjectData(const ProjectReadBuffer& read);
    // The values the project file writer takes from the window.
    void fillWindowValues(ProjectReadBuffer& out);

    // The current system's result texts, after every system has taken the Step 2 values.
    std::optional<ResultTexts> refreshResults(const UserPreferences& preferences);

private:
    TQfnEnergySystem* system(int index) const;
    double number(int parameter) const;
    int voltageInVolts() const;
    bool applyUtilityValues();
    void deriveFromPower(double power, bool efficiencyToo);
    void fillScratch(TQfnEnergySystem& scratch);

    EditorContext mContext;
    EditorValues mValues;
    DutyCycleCheck mDutyCycle;
    bool mMultiSystem = false;
    int mCurrentSystem = NoSystem;
    bool mEditMode = false;
    bool mAutoSearchChanged = false;
    // The values noted on entering a field of a group: each group notes its reference
    // field (motor power, full-load amps, motor efficiency, drive price).
    struct NotedValues {
        double power = 0;
        double amps = 0;
        double efficiency = 0;
        double drivePrice = 0;
    };
    NotedValues mNoted;
    std::unique_ptr<TQfnEnergySystem> mUntouched;
    // The motor power of the system loaded last, as its field showed it: while the field
    // still shows that text the exact power is stored again, so a power shown rounded in
    // the other unit (12.5 HP as 9.3 kW) does not change by being looked at.
    struct LoadedPower {
        QString shown;
        bool inKw = false;
        float hp = 0;
    };
    std::optional<LoadedPower> mLoadedPower;
};
