/*
 * Holds the two tables that drive reading a project file, and the lookups into them. kSections
 * lists each bracketed section name with the rule that handles it plus its other fields: a
 * customer field, a length, an index, a parameter and a feature switch. kItemKeys lists each key
 * that may appear inside a system item. Each key carries its kind, its check, its bounds or
 * parameter, its switches, getters that read the system or the read buffer, and setters that apply
 * a file value to the system and, for some keys, to the buffer as well. The setters narrow the
 * file's doubles through word, whole and real, so a value that does not fit is dropped or clamped
 * rather than wrapped. FindSection, SectionOfRule, FindKey and FindItemKey return entries that
 * point into these static tables, so the pointers and spans stay valid for the whole run.
 */
#include "ProjectFileTables.h"

#include "ApplicationTypes.h"
#include "FeatureSwitches.h"
#include "TQfnEnergySystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace ProjectFile {

namespace {

using B = ProjectReadBuffer;
using C = CustomerFields;
using S = TQfnEnergySystem;
using R = SectionRule;
using L = QLatin1String;

namespace F = FeatureSwitch;

// The index and parameter fields pair up across the table. The CFP entries map index 0 to 38
// (CFPC1), index 1 to 39, index 2 to 40 and index 3 to 41, which is the order of
// FileSetupValues::co2Factor. The curve lists use index 0 to 4 and start at parameters 42, 52, 62,
// 72 and 82, ten apart. FindSection and SectionOfRule both take the first entry that matches, so
// the order of entries decides which one a lookup returns.
const std::array kSections{
    Section{L("PROJECT"), R::Text, true, {}, &C::projectName, 45},
    Section{L("POWER"), R::Power, true},
    Section{L("CURRENCY MODE"), R::CurrencyMode, true},
    Section{L("CUSTOM CURRENCY"), R::CustomCurrency, true, {}, nullptr, 60},
    Section{L("DIMENSION MODE"), R::DimensionMode, true},
    Section{L("CARBON FOOTPRINT MODE"), R::Co2Mode, true},
    Section{L("CARBON FOOTPRINT TITLE"), R::Co2Title, true, {}, nullptr, 60},
    Section{L("CFP01"), R::Co2Factor, true, L("CFP Ratio"), nullptr, 0, 1, 39},
    Section{L("CFP02"), R::Co2Factor, true, L("CFP Ratio"), nullptr, 0, 2, 40},
    Section{L("CFP03"), R::Co2Factor, true, L("CFP Ratio"), nullptr, 0, 3, 41},
    Section{L("CFPC1"), R::Co2Factor, true, L("CFP Ratio"), nullptr, 0, 0, 38},
    Section{L("DRIVE EFFICIENCY"), R::DriveEfficiency, true, L(), nullptr, 0, 0, 11,
            F::DriveEfficiencySetup},
    // Only a drive whose efficiency changes along the flow points needs it; a flat one is
    // the line above alone, as files always held it.
    Section{L("DRIVE EFFICIENCY CURVE"), R::DriveEfficiencyCurve, true, L("Drive Efficiency Curve"),
            nullptr, 0, 0, 11, F::DriveEfficiencySetup, true},
    Section{L("PROJECT-TYPE"), R::ProjectType, true, L("Project Type")},
    Section{L("CONTACT"), R::Text, true, {}, &C::contact, 45},
    Section{L("COMPANY"), R::Text, true, {}, &C::company, 45},
    Section{L("TITLE"), R::Text, true, {}, &C::title, 25},
    Section{L("ADDRESS"), R::Text, true, {}, &C::address, 45},
    Section{L("CITY"), R::Text, true, {}, &C::city, 45},
    Section{L("STATE"), R::Text, true, {}, &C::state, 2},
    Section{L("ZIP"), R::Text, true, {}, &C::zip, 20},
    Section{L("COUNTRY"), R::Text, true, {}, &C::country, 45},
    Section{L("TEL-AREA"), R::Text, true, {}, &C::areaCode, 3},
    Section{L("TELNUM"), R::Text, true, {}, &C::telephone, 25},
    Section{L("FAXNUM"), R::Text, true, {}, &C::fax, 25},
    Section{L("EMAIL"), R::Text, true, {}, &C::email, 45},
    Section{L("CUSTOM1 EFFICIENCY SELECTED"), R::CustomSelected, true, {}, nullptr, 0, 0},
    Section{L("CUSTOM2 EFFICIENCY SELECTED"), R::CustomSelected, true, {}, nullptr, 0, 1},
    Section{L("CUSTOM1 TITLE"), R::CustomTitle, true, {}, nullptr, 30, 0},
    Section{L("CUSTOM2 TITLE"), R::CustomTitle, true, {}, nullptr, 30, 1},
    Section{L("OUTLET DAMPER EFFICIENCY"), R::CurveList, true, L("Outlet Damper Efficiency"),
            nullptr, 0, 0, 42, F::OutletDamper},
    Section{L("INLET VANE EFFICIENCY"), R::CurveList, true, L("Inlet Vane Efficiency"), nullptr, 0,
            1, 52, F::InletVane},
    Section{L("THROTTLING VALVE EFFICIENCY"), R::CurveList, true, L("Throttling Valve Efficiency"),
            nullptr, 0, 2, 62, F::ThrottlingValve},
    Section{L("CUSTOM1 EFFICIENCY"), R::CurveList, true, L("Custom 1 Efficiency"), nullptr, 0, 3,
            72, F::CustomCurves},
    Section{L("CUSTOM2 EFFICIENCY"), R::CurveList, true, L("Custom 2 Efficiency"), nullptr, 0, 4,
            82, F::CustomCurves},
    // Known to the reader only: older layouts and sections it passes over.
    Section{FileInfoSection, R::Skipped},
    Section{L("APPLICATION"), R::Application, false, L("Application Type")},
    Section{L("CARBON FOOTPRINT WEIGHT"), R::Skipped},
    Section{L("DATA ENERGY SAVER"), R::DataEnergySaver, false, L("Data Energy Saver")},
    Section{L("INCENTIVE"), R::Skipped},
    Section{L("INFO"), R::Info},
    Section{L("SYSTEM ITEM START"), R::ItemStart},
    Section{L("SYSTEM ITEM END"), R::ItemEnd},
};

// Values from a file reach fields of narrower types: a value that does not fit is not
// applied rather than wrapped.
std::optional<std::uint16_t> word(double v) {
    // The condition is written as a negated range test so that NaN fails it too, since every
    // comparison with NaN is false. For example, 70000 and -0.5 are both rejected, and 3.7 is
    // accepted.
    if (!(v >= 0 && v <= std::numeric_limits<std::uint16_t>::max())) {
        return std::nullopt;
    }
    // The cast truncates toward zero, so 12.9 is stored as 12. The check above guarantees the
    // result fits in 16 bits.
    return static_cast<std::uint16_t>(v);
}

// This works like word over the full int32 range. NaN fails the negated test, and -3.9 becomes -3
// through truncation. A value such as 2147483647.5 is rejected because it lies above the maximum.
std::optional<std::int32_t> whole(double v) {
    if (!(v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
}

// Setters refuse negative reals; anything below -1 is as refused as -1.
float real(double v) {
    // The clamp bounds the value on both sides before the cast. For example, -5 becomes -1, which
    // the setters refuse just as they refuse -1 itself. 1e39 becomes the largest float, so the
    // cast never has to handle a double outside the float range.
    return static_cast<float>(
        std::clamp(v, -1.0, static_cast<double>(std::numeric_limits<float>::max())));
}

// QString::fromStdString reads the bytes as UTF-8. The setters convert back with toStdString.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Each setter template is instantiated per member function, so a table entry holds a plain
// function rather than a lambda. When word refuses the value, the setter is not called at all and
// the system keeps its previous value; for example, v = -1 changes nothing.
template <void (S::*Setter)(std::uint16_t)> void setWord(KeyTarget& t, double v) {
    if (const auto w = word(v)) {
        (t.system.*Setter)(*w);
    }
}

// When whole refuses the value, the setter is skipped and the field keeps what it had.
template <void (S::*Setter)(std::int32_t)> void setWhole(KeyTarget& t, double v) {
    if (const auto w = whole(v)) {
        (t.system.*Setter)(*w);
    }
}

// There is no refusal step here: real always yields a value, and the setter itself decides what to
// do with anything negative.
template <void (S::*Setter)(float)> void setReal(KeyTarget& t, double v) {
    (t.system.*Setter)(real(v));
}

// Any nonzero value counts as true, including 0.5 and -1. Only an exact 0 gives false.
template <void (S::*Setter)(bool)> void setFlag(KeyTarget& t, double v) {
    (t.system.*Setter)(v != 0);
}

// Keys are matched through FindItemKey, which goes by the packed name. The keys marked applied =
// false (ASC and ASD) are tested against their bounds but never applied. CHU, ART, DCH, URB, URI,
// UNM and URT read their getter values from the buffer rather than the system, so they report the
// project-wide value last stored there.
const std::array kItemKeys{
    ItemKey{
        .key = L("APP"),
        .kind = KeyKind::Text,
        .text = [](const S& s, const B&) { return text(s.SystemName()); },
        .setText = [](KeyTarget& t, const QString& v) { t.system.SetSystemName(v.toStdString()); }},
    ItemKey{.key = L("ATP"),
            .label = L("Application Type"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Application,
            .low = 0,
            .high = static_cast<int>(ApplicationTypes.size()) - 1,
            .switches = {F::ApplicationType, F::None},
            .number = [](const S& s, const B&) { return double(s.ApplicationType()); },
            .setNumber = setWhole<&S::SetApplicationType>},
    ItemKey{.key = L("ASC"),
            .label = L("Auto Search Changed"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .applied = false,
            .number = [](const S& s, const B&) { return double(s.AutoSearchChanged()); },
            .setNumber = setFlag<&S::SetAutoSearchChanged>},
    ItemKey{.key = L("ASD"),
            .label = L("Auto Search Drive"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .applied = false,
            .number = [](const S& s, const B&) { return double(s.AutoSearchDrive()); },
            .setNumber = setFlag<&S::SetAutoSearchDrive>},
    ItemKey{.key = L("BYR"),
            .label = L("Bypass Required"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .switches = {F::Bypass, F::None},
            .number = [](const S& s, const B&) { return double(s.BypassRequired()); },
            .setNumber = setWord<&S::SetBypassRequired>},
    ItemKey{.key = L("CAT"),
            .kind = KeyKind::Text,
            .text = [](const S& s, const B&) { return text(s.CatalogNumber()); },
            .setText = [](KeyTarget& t,
                          const QString& v) { t.system.SetCatalogNumber(v.toStdString()); }},
    ItemKey{.key = L("INC"),
            .label = L("Drive Installation Cost"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 14,
            .number = [](const S& s, const B&) { return double(s.DriveInstallationCost()); },
            .setNumber = setReal<&S::SetDriveInstallationCost>},
    ItemKey{.key = L("DME"),
            .label = L("Drive Motor Efficiency"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 93,
            .switches = {F::DriveMotorEfficiency, F::None},
            .number = [](const S& s, const B&) { return double(s.DriveMotorEfficiency()); },
            .setNumber = setReal<&S::SetDriveMotorEfficiency>},
    ItemKey{.key = L("SPR"),
            .label = L("Drive Price"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 12,
            .number = [](const S& s, const B&) { return double(s.DrivePrice()); },
            .setNumber = setReal<&S::SetDrivePrice>},
    ItemKey{.key = L("PRS"),
            .label = L("Is Peak"),
            .kind = KeyKind::FlagList,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .switches = {F::AlternateRate, F::None},
            .element = [](const S& s, int p) { return double(s.IsPeak(p)); },
            .setElement = [](S& s, int p, double v) { s.SetIsPeak(p, v != 0); }},
    ItemKey{.key = L("MHR"),
            .label = L("Minimum Head"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 36,
            .switches = {F::MinimumHead, F::None},
            .number = [](const S& s, const B&) { return double(s.MinimumHead()); },
            .setNumber = setReal<&S::SetMinimumHead>},
    ItemKey{.key = L("FTC"),
            .label = L("Flow Percent"),
            .kind = KeyKind::WholeList,
            .check = KeyCheck::ParameterMax,
            .parameter = 26,
            .switches = {F::FlowPercent, F::None},
            .element = [](const S& s, int p) { return double(s.FlowPercent(p)); },
            .setElement =
                [](S& s, int p, double v) {
                    // The flow percent at point p is set only when the value fits in 16 bits;
                    // otherwise that point keeps its previous value.
                    if (const auto w = word(v)) {
                        s.SetFlowPercent(p, *w);
                    }
                }},
    ItemKey{.key = L("FPL"),
            .label = L("Flow Percent Label"),
            .kind = KeyKind::TextList,
            .switches = {F::FlowPercentLabel, F::None},
            .textElement = [](const S& s, int p) { return text(s.FlowPercentLabel(p)); },
            .setTextElement = [](S& s, int p,
                                 const QString& v) { s.SetFlowPercentLabel(p, v.toStdString()); }},
    ItemKey{.key = L("DTC"),
            .label = L("Flow Time"),
            .kind = KeyKind::WholeList,
            .check = KeyCheck::RunningTotal,
            .parameter = 16,
            .switches = {F::FlowTime, F::None},
            .element = [](const S& s, int p) { return double(s.FlowTime(p)); },
            .setElement =
                [](S& s, int p, double v) {
                    // This follows the same rule as the flow percent: a flow time outside 0 to
                    // 65535 leaves point p unchanged.
                    if (const auto w = word(v)) {
                        s.SetFlowTime(p, *w);
                    }
                }},
    ItemKey{.key = L("FLW"),
            .label = L("Flow Type"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 4,
            .switches = {F::FlowType, F::None},
            .number = [](const S& s, const B&) { return double(s.FlowType()); },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // A flow type that does not fit int32 changes neither the flow type nor the
                    // speed-control flag.
                    if (const auto w = whole(v)) {
                        // The flag is derived from the value the system now reports, not from w.
                        // This means flow type 4 turns no-speed-control on, and every other stored
                        // type turns it off.
                        t.system.SetFlowType(*w);
                        t.system.SetNoSpeedControl(t.system.FlowType() == 4);
                    }
                }},
    ItemKey{.key = L("CHU"),
            .label = L("kW/kVA"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .number = [](const S&, const B& b) { return double(b.demandUnit); },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // The system and the buffer take the same value only together: on refusal,
                    // neither one changes.
                    if (const auto w = whole(v)) {
                        t.system.SetDemandUnit(*w);
                        // The buffer copy is what the CHU getter returns, so this unit becomes the
                        // project's unit and not only this system's.
                        t.buffer.demandUnit = *w;
                    }
                }},
    ItemKey{.key = L("MEF"),
            .label = L("Motor Efficiency"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 10,
            .number = [](const S& s, const B&) { return double(s.MotorEfficiency()); },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // The motor efficiency always takes the clamped value, because real never
                    // refuses.
                    t.system.SetMotorEfficiency(real(v));
                    // Files from before the drive motor efficiency existed leave it 0.
                    if (!t.switches.IsSwitchOff(F::DriveMotorEfficiency) &&
                        t.system.DriveMotorEfficiency() == 0) {
                        // This step depends on line order within an item. If DME came earlier with
                        // a nonzero value, that value is kept. If DME comes later, it overwrites
                        // this copy. For example, MEF 92 with no DME line leaves both efficiencies
                        // at 92.
                        t.system.SetDriveMotorEfficiency(real(v));
                    }
                }},
    ItemKey{.key = L("MEL"),
            .label = L("Motor Efficiency Lost Per Rewind"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 97,
            .switches = {F::EfficiencyLostPerRewind, F::None},
            .number = [](const S& s, const B&) { return double(s.MotorEfficiencyLostPerRewind()); },
            .setNumber = setReal<&S::SetMotorEfficiencyLostPerRewind>},
    ItemKey{.key = L("MFL"),
            .label = L("Motor FLA"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 9,
            .switches = {F::MotorFla, F::None},
            .number = [](const S& s, const B&) { return double(s.MotorFla()); },
            .setNumber = setReal<&S::SetMotorFla>},
    ItemKey{.key = L("MNR"),
            .label = L("Number of Times Rewound"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 94,
            .switches = {F::TimesRewound, F::None},
            .number = [](const S& s, const B&) { return double(s.NumberOfTimesRewound()); },
            .setNumber = setReal<&S::SetNumberOfTimesRewound>},
    ItemKey{.key = L("MHP"),
            .label = L("Motor Power"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 8,
            .number = [](const S& s, const B&) { return double(s.MotorPowerHp()); },
            .setNumber = setReal<&S::SetMotorPowerHp>},
    ItemKey{.key = L("MPR"),
            .label = L("Motor Price"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 95,
            .switches = {F::MotorPrice, F::None},
            .number = [](const S& s, const B&) { return double(s.MotorPrice()); },
            .setNumber = setReal<&S::SetMotorPrice>},
    ItemKey{.key = L("MRM"),
            .label = L("Motor RPM"),
            .kind = KeyKind::WholeAsReal,
            .check = KeyCheck::ParameterRange,
            .parameter = 96,
            .switches = {F::MotorRpm, F::None},
            .number = [](const S& s, const B&) { return double(s.MotorRpm()); },
            .setNumber = setWhole<&S::SetMotorRpm>},
    ItemKey{.key = L("MVL"),
            .label = L("Motor Voltage"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 7,
            .switches = {F::MotorVoltage, F::None},
            .number = [](const S& s, const B&) { return double(s.MotorVoltage()); },
            .setNumber = setWhole<&S::SetMotorVoltage>},
    ItemKey{.key = L("NSY"),
            .label = L("Number of Systems"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = MaxItems,
            .number = [](const S& s, const B&) { return double(s.NumberOfSystems()); },
            .setNumber = setWord<&S::SetNumberOfSystems>},
    ItemKey{.key = L("DPW"),
            .label = L("Days per Week"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::ParameterRange,
            .parameter = 2,
            .number = [](const S& s, const B&) { return double(s.DaysPerWeek()); },
            .setNumber = setWord<&S::SetDaysPerWeek>},
    ItemKey{.key = L("HPD"),
            .label = L("Hours per Day"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::ParameterRange,
            .parameter = 1,
            .number = [](const S& s, const B&) { return double(s.HoursPerDay()); },
            .setNumber = setWord<&S::SetHoursPerDay>},
    ItemKey{.key = L("HPY"),
            .label = L("Hours per Year"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::ParameterRange,
            .parameter = 37,
            .number = [](const S& s, const B&) { return double(s.HoursPerYear()); },
            .setNumber = setWord<&S::SetHoursPerYear>},
    ItemKey{.key = L("HSL"),
            .label = L("Hours Selection"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .number = [](const S& s, const B&) { return double(s.HoursSelection()); },
            .setNumber = setWord<&S::SetHoursSelection>},
    ItemKey{.key = L("WPY"),
            .label = L("Weeks per Year"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::ParameterRange,
            .parameter = 3,
            .number = [](const S& s, const B&) { return double(s.WeeksPerYear()); },
            .setNumber = setWord<&S::SetWeeksPerYear>},
    ItemKey{.key = L("ART"),
            .label = L("Utility Alternate Rate"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 5,
            .switches = {F::AlternateRate, F::None},
            .number = [](const S&, const B& b) { return b.alternateRate; },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // The system stores a float, while the buffer keeps the full double from the
                    // file, and the ART getter reports the buffer's copy.
                    t.system.SetUtilityAlternateRate(real(v));
                    t.buffer.alternateRate = v;
                }},
    ItemKey{.key = L("DCH"),
            .label = L("Demand Charge"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 6,
            .switches = {F::DemandCharge, F::None},
            .number = [](const S&, const B& b) { return b.demandCharge; },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // This splits the value the same way as the alternate rate: a float goes to
                    // the system and the unclamped double goes to the buffer.
                    t.system.SetDemandCharge(real(v));
                    t.buffer.demandCharge = v;
                }},
    ItemKey{.key = L("DMR"),
            .label = L("Demand Charge Rebate"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 13,
            .switches = {F::DemandChargeRebate, F::None},
            .number = [](const S& s, const B&) { return double(s.DemandChargeRebate()); },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // The buffer keeps the value exactly as read, without the clamp to -1 that the
                    // system's copy receives.
                    t.system.SetDemandChargeRebate(real(v));
                    t.buffer.demandChargeRebate = v;
                }},
    // The incentive is the project's, not the system's: it goes to the buffer only.
    ItemKey{.key = L("URB"),
            .label = L("Incentive Rebate"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 7,
            .switches = {F::ProjectIncentive, F::None},
            .number = [](const S&, const B& b) { return b.incentiveRebate; },
            .setNumber = [](KeyTarget& t, double v) { t.buffer.incentiveRebate = v; }},
    ItemKey{.key = L("URI"),
            .label = L("Incentive Rebate Interval"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .switches = {F::IncentiveInterval, F::None},
            .number = [](const S&, const B& b) { return double(b.incentiveInterval == 1); },
            .setNumber = [](KeyTarget& t, double v) { t.buffer.incentiveInterval = v != 0; }},
    ItemKey{.key = L("UMR"),
            .label = L("Motor Power Rebate"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 92,
            .switches = {F::MotorPowerRebate, F::None},
            .number = [](const S& s, const B&) { return double(s.MotorPowerRebate()); },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // The system gets the clamped float, and the buffer keeps the double as read.
                    t.system.SetMotorPowerRebate(real(v));
                    t.buffer.motorPowerRebate = v;
                }},
    ItemKey{.key = L("UMI"),
            .label = L("Motor Power Rebate Interval"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .switches = {F::MotorPowerRebate, F::None},
            .number = [](const S& s, const B&) { return double(s.MotorPowerRebateInterval()); },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // An interval outside 0 to 65535 leaves both the system and the buffer as they
                    // were.
                    if (const auto w = word(v)) {
                        t.system.SetMotorPowerRebateInterval(*w);
                        t.buffer.motorPowerRebateInterval = *w;
                    }
                }},
    ItemKey{.key = L("URP"),
            .label = L("Motor Power Rebate Per"),
            .kind = KeyKind::Whole,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 1,
            .switches = {F::MotorPowerRebate, F::RebatePerSystem},
            .number = [](const S& s, const B&) { return double(s.MotorPowerRebatePer()); },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // Only a value that fits int32 reaches either the system or the buffer.
                    if (const auto w = whole(v)) {
                        t.system.SetMotorPowerRebatePer(*w);
                        t.buffer.motorPowerRebatePer = *w;
                    }
                }},
    ItemKey{.key = L("UNM"),
            .kind = KeyKind::Text,
            .text = [](const S&, const B& b) { return b.utilityName; },
            .setText =
                [](KeyTarget& t, const QString& v) {
                    // The system receives the whole name, but the buffer keeps only its first 45
                    // characters, and the UNM getter returns that shortened copy.
                    t.system.SetUtilityName(v.toStdString());
                    t.buffer.utilityName = v.left(45);
                }},
    ItemKey{.key = L("URT"),
            .label = L("Utility Rate"),
            .kind = KeyKind::Real,
            .check = KeyCheck::ParameterMax,
            .parameter = 4,
            .number = [](const S&, const B& b) { return b.utilityRate; },
            .setNumber =
                [](KeyTarget& t, double v) {
                    // The system gets the clamped float, and the buffer keeps the double, which is
                    // also what the URT getter returns.
                    t.system.SetUtilityRate(real(v));
                    t.buffer.utilityRate = v;
                }},
    ItemKey{.key = L("FXP"),
            .label = L("Fixed Pressure Share"),
            .kind = KeyKind::Real,
            .check = KeyCheck::Range,
            .low = 0,
            .high = 90,
            .decimals = 1,
            .omittedAtZero = true,
            .number = [](const S& s, const B&) { return s.FixedPressureShare(); },
            .setNumber = [](KeyTarget& t, double v) { t.system.SetFixedPressureShare(v); }},
};

// Each key applied once is 39 keys at most (two are only tested), within the item's limit.
static_assert(kItemKeys.size() <= MaxKeysPerItem + 2);

} // namespace

// The span views the static table, so the caller can keep it for as long as it likes.
std::span<const Section> Sections() {
    return kSections;
}

// The line must already be trimmed and uppercased, because the name comparison is exact and
// case-sensitive. For example, "[CFP01]" finds the CFP01 entry, while "[ POWER ]" finds nothing
// because of the inner spaces.
const Section* FindSection(QStringView upperTrimmedLine) {
    if (!upperTrimmedLine.startsWith(QLatin1Char('[')) ||
        !upperTrimmedLine.endsWith(QLatin1Char(']'))) {
        // A line without a bracket at both ends is not a section header at all. This includes the
        // one-character line "[", whose last character is not "]".
        return nullptr;
    }
    // The slice drops the two brackets: "[POWER]" has size 7, and slicing 5 characters from
    // position 1 leaves "POWER".
    const QStringView name = QStringView(upperTrimmedLine).sliced(1, upperTrimmedLine.size() - 2);
    const auto it = std::find_if(kSections.begin(), kSections.end(), [&](const Section& s) {
        // Comparing sizes first rules out names that share a prefix before the characters are
        // compared. The first entry whose name matches is returned.
        return name.size() == s.name.size() && name == s.name;
    });
    return it == kSections.end() ? nullptr : &*it;
}

// The search matches on rule and index together, and the first matching entry wins. For example,
// CurveList with index 2 yields THROTTLING VALVE EFFICIENCY, whose parameter is 62. Co2Factor with
// index 0 yields CFPC1, whose parameter is 38.
const Section& SectionOfRule(SectionRule rule, int index) {
    const auto it = std::find_if(kSections.begin(), kSections.end(), [&](const Section& s) {
        return s.rule == rule && s.index == index;
    });
    // The iterator is dereferenced without a check, so the caller must name a pair that exists in
    // the table.
    return *it; // every rule the callers name is in the table
}

// The span views the static key table, in the order the entries are written.
std::span<const ItemKey> ItemKeys() {
    return kItemKeys;
}

// This is a linear, case-sensitive search for a literal key. The found entry is dereferenced
// without a check, so the key must be one of those in kItemKeys.
const ItemKey& FindKey(QLatin1String key) {
    return *std::find_if(kItemKeys.begin(), kItemKeys.end(),
                         [&](const ItemKey& k) { return k.key == key; });
}

namespace {

// A name of up to eight ASCII characters as one number, so that every line of every item
// is looked up with a few comparisons of numbers; nothing for any other name.
std::optional<std::uint64_t> packedName(QStringView name) {
    // Eight bytes of eight bits fill the 64-bit value exactly, so a ninth character would shift
    // the first one out and make two names share a number.
    if (name.size() > 8) {
        return std::nullopt;
    }
    std::uint64_t packed = 0;
    for (const QChar c : name) {
        // NUL is excluded because a leading zero byte vanishes in the packing: "\0A" and "A" would
        // both pack to 0x41. Keeping to ASCII also guarantees that each character fits in one
        // byte.
        if (c.unicode() == 0 || c.unicode() > 0x7F) {
            return std::nullopt;
        }
        // Each character shifts the earlier ones up by a byte. For example, "APP" packs to 0x41,
        // then 0x4150, then 0x415050.
        packed = packed << 8 | c.unicode();
    }
    return packed;
}

} // namespace

// This looks up a key name as read from an item line. The comparison is case-sensitive, so "app"
// does not find APP. A name longer than eight characters, or one with a non-ASCII character,
// returns nullptr without any search.
const ItemKey* FindItemKey(QStringView name) {
    using Entry = std::pair<std::uint64_t, const ItemKey*>;
    // The sorted table is built once, on the first call, as a function-local static, and every
    // later call reuses it.
    static const auto byName = [] {
        std::array<Entry, kItemKeys.size()> entries{};
        std::transform(kItemKeys.begin(), kItemKeys.end(), entries.begin(), [](const ItemKey& k) {
            const std::optional<std::uint64_t> packed = packedName(QString(k.key));
            // Q_ASSERT checks only in debug builds; a release build would fall back to a packed
            // value of 0 for such a key.
            Q_ASSERT(packed); // every key is a short ASCII name
            return Entry{packed.value_or(0), &k};
        });
        // Sorting the pairs orders them by packed name, and by pointer when two names are equal,
        // which binary search needs.
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    const std::optional<std::uint64_t> packed = packedName(name);
    if (!packed) {
        return nullptr;
    }
    // Pairing the name with nullptr, which compares below any real entry pointer, makes
    // lower_bound land on the first entry with that packed name.
    const auto it = std::lower_bound(byName.begin(), byName.end(), Entry{*packed, nullptr});
    // lower_bound returns the next larger entry when the name is absent, so the packed values must
    // be compared for equality before the entry is returned.
    return it != byName.end() && it->first == *packed ? it->second : nullptr;
}

} // namespace ProjectFile
