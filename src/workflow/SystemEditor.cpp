/*
 * Keeps the editor's field texts, the parameter table and the project's systems in step, with no
 * window of its own. Entering a field notes its group's reference value and leaving it compares
 * against that note, so the window is expected to call enterField before leaveField for the same
 * field. A store copies the target system into the scratch record, overlays it with the editor's
 * values through fillScratch, compares the two with SameInputs and copies back only on a
 * difference; the untouched-values check reuses that same scratch path. Step 2 values reach the
 * project and every system through applyUtilityValues. Small clamping helpers narrow the editor's
 * doubles into the record's 32-bit and 16-bit fields before they are stored.
 */
#include "SystemEditor.h"

#include "CodeLists.h"
#include "MessageService.h"
#include "MotorDefaults.h"
#include "ProjectReadBuffer.h"
#include "QfnEnergyUiHelper.h"
#include "TQfnEnergyProjectAnalysis.h"

#include "ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The flow control a system takes when its type's list has nothing selected.
constexpr int kFlowTypeWithoutChoice = 3;
// The flow type a cooling tower is always stored with. Any system given this flow type is also
// marked as having no speed control.
constexpr int kAcrossTheLine = 4;

// The field groups: what a changed value of a member field means.
enum class FieldGroup { None, Power, MotorData, Efficiency, Prices };

// Maps a parameter to the group whose reference value leaveField compares against. Every parameter
// not listed here falls to None, so leaving it neither derives values nor touches the auto-search
// flag.
FieldGroup groupOf(int parameter) {
    switch (parameter) {
    case ParameterNumber::MotorPower:
        return FieldGroup::Power;
    case ParameterNumber::FullLoadAmps:
    case ParameterNumber::TimesRewound:
    case ParameterNumber::MotorRpm:
    case ParameterNumber::LostPerRewind:
        return FieldGroup::MotorData;
    case ParameterNumber::MotorEfficiency:
    case ParameterNumber::DriveMotorEfficiency:
        return FieldGroup::Efficiency;
    case ParameterNumber::DrivePrice:
    case ParameterNumber::Incentive:
    case ParameterNumber::MotorPrice:
        return FieldGroup::Prices;
    default:
        return FieldGroup::None;
    }
}

// Any parameter number from the first time field through the last flow field counts as a
// duty-cycle field. The test therefore relies on all twenty duty-cycle numbers lying in that one
// range.
bool isDutyCycleParameter(int parameter) {
    return parameter >= timeParameter(1) && parameter <= flowParameter(DutyCyclePoints);
}

// A value the record keeps in 32 bits; typed values are bounded by the range check, but a
// collect stores whatever the field holds.
float real(double x) {
    // Clamps to plus or minus the largest float before the cast, so the narrowing cannot overflow;
    // 1e40 is stored as about 3.4e38.
    constexpr double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(x, -limit, limit));
}

// Rounds first, then clamps to the 16-bit range: 12.5 becomes 13, -3.6 becomes 0 and 70000 becomes
// 65535.
std::uint16_t word(double x) {
    return static_cast<std::uint16_t>(std::clamp(std::round(x), 0.0, 65535.0));
}

// The same round-then-clamp rule as word, but bounded to the signed 32-bit range.
std::int32_t whole(double x) {
    return static_cast<std::int32_t>(std::clamp(std::round(x), -2147483648.0, 2147483647.0));
}

// Duty-cycle rows are numbered from 1 while the arrays start at 0, so row 1 maps to index 0; row 0
// is not a valid input here.
std::size_t at(int row) {
    return static_cast<std::size_t>(row - 1);
}

// Stores through the setter and tells whether the value changed.
template <class Get, class Set, class T> bool setChanged(Get get, Set set, T value) {
    // The value is read again after the setter runs, so a setter that adjusts or ignores its value
    // reports a change only when the stored value really differs. Storing 0.5 into a field that
    // already holds 0.5 returns false.
    const auto before = get();
    set(value);
    return get() != before;
}

} // namespace

// The context holds only references, so the table, project, count, flag, scratch record, message
// service and switches must all outlive the editor.
SystemEditor::SystemEditor(EditorContext context) : mContext(context) {}

SystemEditor::~SystemEditor() = default;

// Clamped to 0..MaxSystems, so loops over system(i) stay inside the project's records even when
// the shared count holds a value outside that range.
int SystemEditor::systemCount() const {
    return std::clamp(mContext.systemCount, 0, TQfnEnergyProjectAnalysis::MaxSystems);
}

TQfnEnergySystem* SystemEditor::system(int index) const {
    return mContext.project.System(index);
}

void SystemEditor::markModified() {
    mContext.projectModified = true;
}

// Reads the parameter table, not the field text, so callers collect the fields first, as
// storeSystem and fillWindowValues do.
double SystemEditor::number(int parameter) const {
    return mContext.parameters.Value(parameter);
}

RangeContext SystemEditor::rangeContext() const {
    return {mContext.project.PowerInKw(), mValues.incentiveUnit};
}

ApplicationPanels SystemEditor::applicationPanels() const {
    return ::applicationPanels(mValues.applicationType, mContext.switches);
}

// mValues.voltage is a position in VoltageEntries. A position outside the list, a negative one
// included since it wraps to a huge size_t, yields 0 volts, and so does an entry that does not
// parse as a whole number.
int SystemEditor::voltageInVolts() const {
    const auto position = static_cast<std::size_t>(mValues.voltage);
    return position < VoltageEntries.size() ? QString::fromLatin1(VoltageEntries[position]).toInt()
                                            : 0;
}

void SystemEditor::showFields() {
    ::showFields(mContext.parameters, mValues);
}

// Besides moving the texts into the table, this gives every system the utility name, so a name
// edit reaches all systems even when no rate has changed.
void SystemEditor::collectFields() {
    ::collectFields(mValues, mContext.parameters);
    const std::string name = mValues.utilityName.toStdString();
    for (int i = 1; i <= systemCount(); ++i) {
        system(i)->SetUtilityName(name);
    }
}

// Notes the group's reference field, not the field being entered: entering Times Rewound notes the
// full-load amps. Text that does not parse as a number is noted as 0.
void SystemEditor::enterField(int parameter) {
    const auto noted = [this](int reference) {
        return ParameterTable::TextAsReal(mValues.text(reference), 0);
    };
    switch (groupOf(parameter)) {
    case FieldGroup::Power:
        mNoted.power = noted(ParameterNumber::MotorPower);
        break;
    case FieldGroup::MotorData:
        mNoted.amps = noted(ParameterNumber::FullLoadAmps);
        break;
    case FieldGroup::Efficiency:
        mNoted.efficiency = noted(ParameterNumber::MotorEfficiency);
        break;
    case FieldGroup::Prices:
        mNoted.drivePrice = noted(ParameterNumber::DrivePrice);
        break;
    case FieldGroup::None:
        break;
    }
}

// Parameters that are not bound to a field are ignored. The checked text replaces what was typed,
// and the alert sounds only when the value had to be brought into range.
void SystemEditor::leaveField(int parameter) {
    if (!isBoundParameter(parameter)) {
        return;
    }
    const RangeCheck check =
        checkRange(mContext.parameters, parameter, mValues.text(parameter), rangeContext());
    if (check.clamped) {
        mContext.messages.Beep();
    }
    mValues.text(parameter) = check.text;
    const auto fieldNumber = [this](int n) {
        return ParameterTable::TextAsReal(mValues.text(n), 0);
    };

    // Each field of a group is compared with the group's reference value noted on entry.
    switch (groupOf(parameter)) {
    // A new power resets the auto-search flag and derives efficiency and amps. The derived amps
    // are then noted, so they are not later mistaken for a change the user made.
    case FieldGroup::Power:
        if (check.value != mNoted.power) {
            mAutoSearchChanged = false;
            mNoted.power = check.value;
            deriveFromPower(check.value, true);
            mNoted.amps = fieldNumber(ParameterNumber::FullLoadAmps);
        }
        break;
    // Every motor-data field is compared with the amps noted on entry. For example, entering the
    // RPM field notes amps of 20; leaving it at 1750 differs from 20, so the flag is cleared.
    case FieldGroup::MotorData:
        if (check.value != mNoted.amps) {
            mAutoSearchChanged = false;
            mNoted.power = fieldNumber(ParameterNumber::MotorPower);
        }
        break;
    // A change of efficiency or of a price sets the flag rather than clearing it, the opposite of
    // a change of power or motor data.
    case FieldGroup::Efficiency:
        if (check.value != mNoted.efficiency) {
            mAutoSearchChanged = true;
        }
        break;
    case FieldGroup::Prices:
        if (check.value != mNoted.drivePrice) {
            mAutoSearchChanged = true;
        }
        break;
    case FieldGroup::None:
        break;
    }
    // The duty-cycle check runs silently here, so no message appears while the user is still
    // moving between fields.
    if (isDutyCycleParameter(parameter)) {
        checkDutyCycle(true);
    }
    // The project is marked modified only when the utility values actually changed something in
    // the project or in a system.
    if (isUtilityParameter(parameter) && applyUtilityValues()) {
        markModified();
    }
}

// Running enter and then leave rechecks the current incentive amount against the range for the new
// unit, which rangeContext now reports.
void SystemEditor::incentiveUnitChanged(int code) {
    mValues.incentiveUnit = code;
    enterField(ParameterNumber::Incentive);
    leaveField(ParameterNumber::Incentive);
}

void SystemEditor::selectApplicationType(int code) {
    mValues.applicationType = code;
}

// When no motor values can be derived for this power, both fields keep what they hold. Passing
// false for efficiencyToo leaves the efficiency as it is and updates only the amps.
void SystemEditor::deriveFromPower(double power, bool efficiencyToo) {
    const std::optional<DerivedMotorValues> derived =
        deriveMotorValues(power, mContext.project.PowerInKw(), voltageInVolts(), mContext.switches);
    if (!derived) {
        return;
    }
    const ParameterTable& table = mContext.parameters;
    if (efficiencyToo) {
        mValues.text(ParameterNumber::MotorEfficiency) =
            table.Format(ParameterNumber::MotorEfficiency, derived->efficiency);
    }
    // Beyond the table the field keeps what it holds. A large motor at a low voltage can
    // draw more than the field allows.
    if (derived->fullLoadAmps) {
        // The derived amps are clamped to the field's range before being formatted, so the field
        // can never show a value it would reject when checked.
        mValues.text(ParameterNumber::FullLoadAmps) =
            table.Format(ParameterNumber::FullLoadAmps,
                         table.Clamp(ParameterNumber::FullLoadAmps, *derived->fullLoadAmps).Value);
    }
}

// The result is stored in mDutyCycle whether or not the check is silent, so the labels follow
// every check; only the message depends on silent.
bool SystemEditor::checkDutyCycle(bool silent) {
    mDutyCycle = ::checkDutyCycle(dutyCycleRows(mValues), mContext.switches);
    if (!silent && !mDutyCycle.message.isEmpty()) {
        mContext.messages.Show(MessageService::Kind::Error, mDutyCycle.message, MessageService::Ok);
    }
    return mDutyCycle.valid;
}

// The defaults table is indexed by application code plus one. When there is no default flow value
// for row 1, all twenty fields are left untouched; a later row without a default is filled with 0.
void SystemEditor::restoreDutyCycle() {
    const int type = mValues.applicationType + 1;
    if (!DutyCycleDefault(flowParameter(1), type)) {
        return;
    }
    const ParameterTable& table = mContext.parameters;
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        for (const int n : {flowParameter(row), timeParameter(row)}) {
            mValues.text(n) = table.Format(n, DutyCycleDefault(n, type).value_or(0));
        }
    }
    checkDutyCycle(true);
}

// Each value is entered and left as if it had been typed, so it is range-checked and may sound the
// alert, and the duty cycle is rechecked silently after every field.
void SystemEditor::applyDutyCycle(const std::array<std::pair<int, int>, DutyCyclePoints>& rows,
                                  std::optional<int> hoursPerYear) {
    const ParameterTable& table = mContext.parameters;
    const auto enter = [&](int parameter, int value) {
        enterField(parameter);
        mValues.text(parameter) = table.Format(parameter, value);
        leaveField(parameter);
    };
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        const auto& [flow, time] = rows[static_cast<std::size_t>(row - 1)];
        enter(flowParameter(row), flow);
        enter(timeParameter(row), time);
    }
    // The Hours per Year choice is switched on before its field is entered, so the given number is
    // the one that counts.
    if (hoursPerYear) {
        mValues.hoursPerYear = true;
        enter(ParameterNumber::HoursPerYear, *hoursPerYear);
    }
    markModified();
}

// Parses the texts of the utility fields into the table, then pushes them to the project and every
// system. It returns whether any stored value differed; it does not mark the project modified
// itself.
bool SystemEditor::applyUtilityValues() {
    ParameterTable& table = mContext.parameters;
    for (const int n : UtilityParameters) {
        table.SetValue(n, fieldValue(table, n, mValues.text(n)));
    }
    TQfnEnergyProjectAnalysis& project = mContext.project;
    bool changed = setChanged([&] { return project.IncentiveRebate(); },
                              [&](float v) { project.SetIncentiveRebate(v); },
                              real(number(ParameterNumber::ProjectRebate)));
    changed |= setChanged([&] { return project.IncentiveRebateInterval(); },
                          [&](std::int16_t v) { project.SetIncentiveRebateInterval(v); },
                          static_cast<std::int16_t>(mValues.projectIncentiveOneTime ? 1 : 0));
    const std::string name = mValues.utilityName.toStdString();
    for (int i = 1; i <= systemCount(); ++i) {
        TQfnEnergySystem& s = *system(i);
        // Takes member-function pointers, so one helper covers the four float rates; each rate is
        // narrowed through real before it is stored.
        const auto rate = [&](auto get, auto set, int parameter) {
            return setChanged([&] { return (s.*get)(); }, [&](float v) { (s.*set)(v); },
                              real(number(parameter)));
        };
        changed |= rate(&TQfnEnergySystem::UtilityRate, &TQfnEnergySystem::SetUtilityRate,
                        ParameterNumber::UtilityRate);
        changed |= rate(&TQfnEnergySystem::UtilityAlternateRate,
                        &TQfnEnergySystem::SetUtilityAlternateRate, ParameterNumber::AlternateRate);
        changed |= rate(&TQfnEnergySystem::DemandCharge, &TQfnEnergySystem::SetDemandCharge,
                        ParameterNumber::DemandCharge);
        changed |=
            rate(&TQfnEnergySystem::DemandChargeRebate, &TQfnEnergySystem::SetDemandChargeRebate,
                 ParameterNumber::DemandChargeRebate);
        changed |= setChanged([&] { return s.DemandUnit(); },
                              [&](std::int32_t v) { s.SetDemandUnit(v); }, mValues.demandUnit);
        changed |= setChanged([&] { return s.UtilityName(); },
                              [&](const std::string& v) { s.SetUtilityName(v); }, name);
    }
    return changed;
}

void SystemEditor::utilityChanged() {
    if (applyUtilityValues()) {
        markModified();
    }
}

// Resets the choices and texts, then pushes them through utilityChanged, so every system takes the
// defaults and the project counts as modified only if something changed.
void SystemEditor::restoreUtility() {
    mValues.projectIncentiveOneTime = true;
    mValues.demandUnit = 0;
    mValues.utilityName.clear();
    for (const int n : UtilityParameters) {
        mValues.text(n) = mContext.parameters.DefaultText(n);
    }
    utilityChanged();
}

// Clears the drive-selection flags and sets both rebate intervals to one-time.
void SystemEditor::applyNewProjectDefaults(int application) {
    mValues.automaticCatalogReference = false;
    mValues.bypassRequired = false;
    mValues.projectIncentiveOneTime = true;
    mValues.incentiveOneTime = true;
    const CodeList offered = applicationTypeItems(mContext.switches);
    const bool chosen = std::any_of(offered.begin(), offered.end(),
                                    [application](const auto& i) { return i.code == application; });
    // The requested type is used when it is offered, otherwise the first offered type. When
    // nothing is offered the requested code is used, but never below 0.
    if (chosen) {
        selectApplicationType(application);
    } else if (!offered.isEmpty()) {
        selectApplicationType(offered.front().code);
    } else {
        // A variant that offers no type choice still starts its project as chosen.
        selectApplicationType(std::max(application, 0));
    }
    // The duty cycle is restored only after the type is chosen, so its defaults belong to that
    // type. Efficiency is then left alone while the amps follow the shown power.
    restoreDutyCycle();
    deriveFromPower(ParameterTable::TextAsReal(mValues.text(ParameterNumber::MotorPower), 0),
                    false);
}

// Only indices 1..count load. The fields are collected first, so the utility name typed so far
// reaches every system before the loaded system's values replace the fields.
bool SystemEditor::loadSystem(int index) {
    if (index < 1 || index > systemCount()) {
        return false;
    }
    collectFields();
    TQfnEnergySystem& s = *system(index);
    const TQfnEnergyProjectAnalysis& project = mContext.project;
    const FeatureSwitches& switches = mContext.switches;

    selectApplicationType(s.ApplicationType());
    mValues.automaticCatalogReference = s.AutoSearchDrive();
    if (!switches.IsSwitchOff(FeatureSwitch::Bypass)) {
        mValues.bypassRequired = s.BypassRequired() == 1;
    }
    mValues.catalogNumber = QString::fromStdString(s.CatalogNumber());
    // Loading writes to a cooling tower system itself, forcing its flow type and no speed control;
    // the system is changed, not only the editor.
    switch (s.ApplicationType()) {
    case ApplicationFan:
        mValues.fanFlowControl = s.FlowType();
        break;
    case ApplicationPump:
        mValues.pumpFlowControl = s.FlowType();
        break;
    case ApplicationCoolingTower:
        s.SetFlowType(kAcrossTheLine);
        s.SetNoSpeedControl(true);
        break;
    default:
        break;
    }
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        mValues.rowLabel[at(row)] = QString::fromStdString(s.FlowPercentLabel(row));
        mValues.alternateRate[at(row)] = s.IsPeak(row);
    }
    mValues.projectIncentiveOneTime = project.IncentiveRebateInterval() == 1;
    mValues.incentiveOneTime = s.MotorPowerRebateInterval() == 1;
    mValues.incentiveUnit = s.MotorPowerRebatePer();
    mValues.demandUnit = s.DemandUnit();
    mValues.systemName = QString::fromStdString(s.SystemName());
    mValues.utilityName = QString::fromStdString(s.UtilityName());
    // A stored voltage position outside VoltageEntries, a negative one included, is shown as
    // position 0.
    const auto voltage = static_cast<std::size_t>(s.MotorVoltage());
    mValues.voltage = voltage < VoltageEntries.size() ? s.MotorVoltage() : 0;
    mValues.hoursPerYear = s.HoursSelection() == 1;

    ParameterTable& table = mContext.parameters;
    const auto set = [&table](int n, double value) { table.SetValue(n, value); };
    set(ParameterNumber::InstallationCost, s.DriveInstallationCost());
    set(ParameterNumber::DrivePrice, s.DrivePrice());
    set(ParameterNumber::MinimumHead, s.MinimumHead());
    set(ParameterNumber::FixedPressureShare, s.FixedPressureShare());
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        set(flowParameter(row), s.FlowPercent(row));
        set(timeParameter(row), s.FlowTime(row));
    }
    set(ParameterNumber::DriveMotorEfficiency, s.DriveMotorEfficiency());
    set(ParameterNumber::MotorEfficiency, s.MotorEfficiency());
    set(ParameterNumber::LostPerRewind, s.MotorEfficiencyLostPerRewind());
    set(ParameterNumber::FullLoadAmps, s.MotorFla());
    set(ParameterNumber::TimesRewound, s.NumberOfTimesRewound());
    set(ParameterNumber::MotorPower, s.MotorPowerInProjectUnit(project.PowerInKw()));
    set(ParameterNumber::MotorPrice, s.MotorPrice());
    set(ParameterNumber::MotorRpm, s.MotorRpm());
    set(ParameterNumber::NumberOfSystems, s.NumberOfSystems());
    set(ParameterNumber::DaysPerWeek, s.DaysPerWeek());
    set(ParameterNumber::HoursPerDay, s.HoursPerDay());
    set(ParameterNumber::HoursPerYear, s.HoursPerYear());
    set(ParameterNumber::WeeksPerYear, s.WeeksPerYear());
    set(ParameterNumber::AlternateRate, s.UtilityAlternateRate());
    set(ParameterNumber::DemandCharge, s.DemandCharge());
    set(ParameterNumber::DemandChargeRebate, s.DemandChargeRebate());
    set(ParameterNumber::ProjectRebate, project.IncentiveRebate());
    set(ParameterNumber::Incentive, s.MotorPowerRebate());
    set(ParameterNumber::UtilityRate, s.UtilityRate());
    // The power text is captured after showFields so it holds the formatted text the field
    // actually shows, which fillScratch later compares against.
    mAutoSearchChanged = s.AutoSearchChanged();
    mEditMode = true;
    showFields();
    mLoadedPower = LoadedPower{mValues.text(ParameterNumber::MotorPower), project.PowerInKw(),
                               s.MotorPowerHp()};
    return true;
}

// Writes the editor's values over a record that the callers have first copied from the target
// system, so fields this variant does not carry keep the record's values.
void SystemEditor::fillScratch(TQfnEnergySystem& r) {
    const FeatureSwitches& switches = mContext.switches;
    const auto value = [this](int n) { return real(number(n)); };
    const auto rounded = [this](int n) { return word(number(n)); };
    // Prices reach 1,000,000: rounded, but kept in the record's real field, never cut to 16 bits.
    const auto roundedReal = [this](int n) { return real(std::round(number(n))); };

    r.SetUtilityAlternateRate(value(ParameterNumber::AlternateRate));
    r.SetSystemName(mValues.systemName.toStdString());
    // A negative application type leaves the record's own type in place.
    if (mValues.applicationType >= 0) {
        r.SetApplicationType(mValues.applicationType);
    }
    r.SetAutoSearchChanged(mAutoSearchChanged);
    r.SetAutoSearchDrive(mValues.automaticCatalogReference);
    r.SetBypassRequired(mValues.bypassRequired ? 1 : 0);
    r.SetCatalogNumber(mValues.catalogNumber.toStdString());
    r.SetDaysPerWeek(rounded(ParameterNumber::DaysPerWeek));
    r.SetDemandCharge(value(ParameterNumber::DemandCharge));
    r.SetDemandChargeRebate(value(ParameterNumber::DemandChargeRebate));
    r.SetDriveMotorEfficiency(value(ParameterNumber::DriveMotorEfficiency));
    r.SetDrivePrice(roundedReal(ParameterNumber::DrivePrice));
    if (!switches.IsSwitchOff(FeatureSwitch::MotorFla)) {
        r.SetMotorFla(value(ParameterNumber::FullLoadAmps));
    }
    int flowType = kFlowTypeWithoutChoice;
    // A system whose code its type's list does not offer shows nothing selected there; it
    // keeps its own code until the user chooses one.
    const CodeList offered = flowControlItems(r.ApplicationType(), QString(), QString(), switches);
    // Decided from the flow type the record already carries, which it took from the target system.
    // For example, a fan with nothing selected keeps its own code 7 when the list lacks 7, but
    // takes 3 when the list offers it.
    const bool keepsUnlistedCode = !codeItemText(offered, r.FlowType()).has_value();
    const auto chosen = [&](int code) {
        if (code >= 0) {
            return code;
        }
        return keepsUnlistedCode ? r.FlowType() : kFlowTypeWithoutChoice;
    };
    // Application types other than fan, pump and cooling tower are always stored with the flow
    // type 3.
    switch (r.ApplicationType()) {
    case ApplicationFan:
        flowType = chosen(mValues.fanFlowControl);
        break;
    case ApplicationPump:
        flowType = chosen(mValues.pumpFlowControl);
        break;
    case ApplicationCoolingTower:
        flowType = kAcrossTheLine;
        break;
    default:
        break;
    }
    r.SetFlowType(flowType);
    r.SetNoSpeedControl(flowType == kAcrossTheLine);
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        r.SetFlowPercent(row, rounded(flowParameter(row)));
        r.SetFlowTime(row, rounded(timeParameter(row)));
        r.SetFlowPercentLabel(
            row, pastedText(KeyFilter::Label, mValues.rowLabel[at(row)]).toStdString());
    }
    r.SetMinimumHead(value(ParameterNumber::MinimumHead));
    r.SetFixedPressureShare(number(ParameterNumber::FixedPressureShare));
    r.SetHoursPerDay(rounded(ParameterNumber::HoursPerDay));
    r.SetHoursPerYear(rounded(ParameterNumber::HoursPerYear));
    r.SetHoursSelection(mValues.hoursPerYear ? 1 : 0);
    r.SetDriveInstallationCost(roundedReal(ParameterNumber::InstallationCost));
    r.SetDemandUnit(mValues.demandUnit);
    r.SetMotorEfficiencyLostPerRewind(roundedReal(ParameterNumber::LostPerRewind));
    r.SetNumberOfTimesRewound(roundedReal(ParameterNumber::TimesRewound));
    const bool powerInKw = mContext.project.PowerInKw();
    // While the unit is the same and the field still shows the loaded text, the exact horsepower
    // is stored again; otherwise the shown value is converted from the project's unit.
    if (mLoadedPower && mLoadedPower->inKw == powerInKw &&
        mLoadedPower->shown == mValues.text(ParameterNumber::MotorPower)) {
        r.SetMotorPowerHp(mLoadedPower->hp);
    } else {
        r.SetMotorPowerInProjectUnit(powerInKw, value(ParameterNumber::MotorPower));
    }
    r.SetMotorPrice(roundedReal(ParameterNumber::MotorPrice));
    r.SetMotorRpm(whole(number(ParameterNumber::MotorRpm)));
    r.SetMotorEfficiency(value(ParameterNumber::MotorEfficiency));
    for (int row = 1; row <= DutyCyclePoints; ++row) {
        r.SetIsPeak(row, mValues.alternateRate[at(row)]);
    }
    r.SetNumberOfSystems(rounded(ParameterNumber::NumberOfSystems));
    r.SetMotorPowerRebate(value(ParameterNumber::Incentive));
    r.SetMotorPowerRebateInterval(mValues.incentiveOneTime ? 1 : 0);
    r.SetMotorPowerRebatePer(mValues.incentiveUnit);
    r.SetUtilityName(mValues.utilityName.toStdString());
    r.SetUtilityRate(value(ParameterNumber::UtilityRate));
    if (!switches.IsSwitchOff(FeatureSwitch::MotorVoltage)) {
        r.SetMotorVoltage(mValues.voltage);
    }
    r.SetWeeksPerYear(rounded(ParameterNumber::WeeksPerYear));
}

// Returns false only when the target system is missing or the scratch record is not ready.
// Otherwise it returns true, whether or not anything changed.
bool SystemEditor::storeSystem(int index) {
    TQfnEnergySystem* target = system(index);
    TQfnEnergySystem& scratch = mContext.scratch;
    if (target == nullptr || !scratch.IsReady()) {
        return false;
    }
    collectFields();
    TQfnEnergyProjectAnalysis& project = mContext.project;
    // The project-wide rebate and its interval are written before the system, and a change to them
    // alone is enough to mark the project modified.
    bool modified = setChanged([&] { return project.IncentiveRebateInterval(); },
                               [&](std::int16_t v) { project.SetIncentiveRebateInterval(v); },
                               static_cast<std::int16_t>(mValues.projectIncentiveOneTime ? 1 : 0));
    modified |= setChanged([&] { return project.IncentiveRebate(); },
                           [&](float v) { project.SetIncentiveRebate(v); },
                           real(number(ParameterNumber::ProjectRebate)));

    // Starting from the system itself, whatever the editor does not carry in this variant
    // (full-load amps, voltage) keeps the system's value.
    scratch.CopyFrom(*target);
    fillScratch(scratch);
    bool ok = false;
    // The scratch record is copied into the system when the inputs differ, and also when the
    // comparison itself reports that it failed.
    if (!target->SameInputs(scratch, &ok) || !ok) {
        modified |= target->CopyFrom(scratch);
    }
    if (modified) {
        markModified();
    }
    return true;
}

// The untouched check has to run before the store, since storing would make system 1 equal the
// editor whatever it held. The count is then forced to 1.
bool SystemEditor::storeSingleSystem() {
    const bool wasModified = mContext.projectModified;
    const bool untouched = holdsUntouchedValues();
    mContext.systemCount = 1;
    mCurrentSystem = 1;
    const bool stored = storeSystem(1);
    // The system a new project starts with is no change of the user's.
    if (untouched) {
        mContext.projectModified = wasModified;
    }
    return stored;
}

// The record is created once and reused on later calls. It is built the same way a store builds
// the scratch record, so holdsUntouchedValues compares like with like; system 1 must exist.
void SystemEditor::noteUntouchedValues() {
    collectFields();
    if (!mUntouched) {
        mUntouched = std::make_unique<TQfnEnergySystem>();
        mUntouched->Create();
    }
    mUntouched->CopyFrom(*system(1));
    fillScratch(*mUntouched);
}

void SystemEditor::forgetUntouchedValues() {
    mUntouched.reset();
}

// False when nothing has been noted. The scratch record is overwritten on each call.
bool SystemEditor::holdsUntouchedValues() {
    TQfnEnergySystem& scratch = mContext.scratch;
    if (!mUntouched || !scratch.IsReady()) {
        return false;
    }
    collectFields();
    scratch.CopyFrom(*system(1));
    fillScratch(scratch);
    bool ok = false;
    return mUntouched->SameInputs(scratch, &ok) && ok;
}

// A failed check or a full project returns added as false. The new system starts from defaults,
// takes the editor's values and becomes the current system.
AddResult SystemEditor::addSystem() {
    if (!checkDutyCycle(false)) {
        return {};
    }
    if (systemCount() >= TQfnEnergyProjectAnalysis::MaxSystems) {
        mContext.messages.Show(MessageService::Kind::Warning, MaximumSystemsMessage,
                               MessageService::Ok);
        return {};
    }
    // The new system always goes at count plus one, one past the last system.
    const int index = systemCount() + 1;
    // A record past the count may still hold a removed or an earlier project's system.
    system(index)->ApplyDefaults();
    mContext.systemCount = index;
    mCurrentSystem = index;
    storeSystem(index);
    markModified();
    return {true, index, index == 1};
}

bool SystemEditor::updateSystem() {
    if (!checkDutyCycle(false)) {
        return false;
    }
    if (mCurrentSystem < 1 || mCurrentSystem > systemCount()) {
        return false;
    }
    return storeSystem(mCurrentSystem);
}

// Each step that refuses returns removed as false and leaves the project untouched.
RemoveResult SystemEditor::removeSystem() {
    using Kind = MessageService::Kind;
    MessageService& messages = mContext.messages;
    const int count = systemCount();
    if (count == 0) {
        messages.Show(Kind::Information, NoSystemsDefinedMessage, MessageService::Ok);
        return {};
    }
    if (mCurrentSystem < 1 || mCurrentSystem > count) {
        messages.Show(Kind::Information, SelectSystemMessage, MessageService::Ok);
        return {};
    }
    if (messages.Show(Kind::Confirmation, DeleteSystemQuestion,
                      MessageService::Yes | MessageService::No) != MessageService::Yes) {
        return {};
    }
    RemoveResult result;
    result.removed = true;
    result.removedIndex = mCurrentSystem;
    // Later systems are copied down one place. With 3 systems, removing 2 copies 3 into 2, records
    // (3, 2) in moved, and leaves the count at 2.
    for (int b = mCurrentSystem + 1; b <= count; ++b) {
        system(b - 1)->CopyFrom(*system(b));
        result.moved.emplace_back(b, b - 1);
    }
    mContext.systemCount = count - 1;
    // The current index moves only when it now lies past the end; a project left with no systems
    // gets NoSystem.
    if (mCurrentSystem > count - 1) {
        mCurrentSystem = count - 1 > 0 ? count - 1 : NoSystem;
    }
    // The freed last record is reset so that a later add does not inherit the removed system's
    // values.
    system(count)->ApplyDefaults();
    result.noneLeft = count == 1;
    markModified();
    return result;
}

void SystemEditor::goBackFromEditor() {
    restoreDutyCycle();
}

// Both the table and the texts are set, so number() and the fields agree without a collect.
int SystemEditor::showOpenedProjectData(const ProjectReadBuffer& read) {
    mValues.customer = read.customer;
    mValues.utilityName = read.utilityName;
    mValues.demandUnit = read.demandUnit;
    mValues.projectIncentiveOneTime = read.incentiveInterval == 1;
    mValues.incentiveOneTime = read.motorPowerRebateInterval == 1;
    mValues.incentiveUnit = read.motorPowerRebatePer;
    ParameterTable& table = mContext.parameters;
    const std::array<std::pair<int, double>, 6> numbers{{
        {ParameterNumber::AlternateRate, read.alternateRate},
        {ParameterNumber::DemandCharge, read.demandCharge},
        {ParameterNumber::DemandChargeRebate, read.demandChargeRebate},
        {ParameterNumber::ProjectRebate, read.incentiveRebate},
        {ParameterNumber::Incentive, read.motorPowerRebate},
        {ParameterNumber::UtilityRate, read.utilityRate},
    }};
    for (const auto& [n, value] : numbers) {
        table.SetValue(n, value);
        mValues.text(n) = table.Format(n, value);
    }
    mContext.projectModified = false;
    mMultiSystem = read.projectMode == 1;
    return mMultiSystem ? 1 : 0;
}

// The fields are collected first, so the numbers reflect the texts as last typed.
void SystemEditor::fillWindowValues(ProjectReadBuffer& out) {
    collectFields();
    out.customer = mValues.customer;
    out.utilityName = mValues.utilityName;
    out.projectMode = mMultiSystem ? 1 : 0;
    out.demandUnit = mValues.demandUnit;
    out.incentiveInterval = mValues.projectIncentiveOneTime ? 1 : 0;
    out.motorPowerRebateInterval = mValues.incentiveOneTime ? 1 : 0;
    out.motorPowerRebatePer = mValues.incentiveUnit;
    out.alternateRate = number(ParameterNumber::AlternateRate);
    out.demandCharge = number(ParameterNumber::DemandCharge);
    out.demandChargeRebate = number(ParameterNumber::DemandChargeRebate);
    out.incentiveRebate = number(ParameterNumber::ProjectRebate);
    out.motorPowerRebate = number(ParameterNumber::Incentive);
    out.utilityRate = number(ParameterNumber::UtilityRate);
}

// The utility values are pushed to every system first so the results include them; a change found
// here is not marked as a project modification.
std::optional<ResultTexts> SystemEditor::refreshResults(const UserPreferences& preferences) {
    applyUtilityValues();
    return ::refreshResults(mContext.project, mCurrentSystem, 3, preferences, mContext.switches);
}
