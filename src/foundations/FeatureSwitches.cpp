/*
 * Keeps the switched-off features as bits of one 64-bit mask and answers whether a feature is off,
 * either directly or because a prerequisite in a fixed table is off. The constructor and SwitchOff
 * add bits and ignore numbers outside 0..SwitchCount-1. The build variant picks the starting set,
 * and one program-wide instance, made on first use, serves the free IsSwitchOff.
 */
#include "FeatureSwitches.h"

#include <array>
#include <iostream>

namespace {

// A switch that also counts as off when any of its prerequisites is off.
struct Prerequisites {
    int switchNumber;
    std::array<int, 2> requires_;
};

namespace F = FeatureSwitch;

// Each rule names a switch and up to two prerequisites, with F::None in the unused slot;
// prerequisites are checked against the mask only, one level deep.
constexpr std::array<Prerequisites, 8> kPrerequisites{{
    {F::CustomCurves, {F::FlowType, F::None}},
    {F::FlowPercentLabel, {F::DutyCycle, F::None}},
    {F::FlowTime, {F::DutyCycle, F::None}},
    {F::FlowPercent, {F::DutyCycle, F::None}},
    {F::InletVane, {F::Fan, F::FlowType}},
    {F::OutletDamper, {F::Fan, F::FlowType}},
    {F::ThrottlingValve, {F::Pump, F::FlowType}},
    {F::IncentiveInterval, {F::ProjectIncentive, F::None}},
}};

} // namespace

FeatureSwitches::FeatureSwitches(std::initializer_list<int> offSet) {
    for (const int n : offSet) {
        if (n >= 0 && n < SwitchCount) {
            mOffSet |= std::uint64_t{1} << n;
        }
    }
}

bool FeatureSwitches::IsInOffSet(int n) const {
    return n >= 0 && n < SwitchCount && ((mOffSet >> n) & 1U) != 0;
}

bool FeatureSwitches::IsSwitchOff(int n) const {
    if (n < 0 || n >= SwitchCount) {
        return false;
    }
    // A switch is off when its own bit is set or any prerequisite bit is set, e.g. InletVane is
    // off once Fan or FlowType is; out-of-range numbers count as on.
    if (IsInOffSet(n)) {
        return true;
    }
    for (const auto& rule : kPrerequisites) {
        if (rule.switchNumber != n) {
            continue;
        }
        for (const int pre : rule.requires_) {
            if (IsInOffSet(pre)) {
                return true;
            }
        }
    }
    return false;
}

void FeatureSwitches::SwitchOff(int n) {
    if (n < 0 || n >= SwitchCount) {
        return;
    }
    // The notice also covers switches already off through a prerequisite, and the bit is set
    // either way.
    if (IsSwitchOff(n)) {
        DebugOutput("*** feature was already disabled.");
    }
    mOffSet |= std::uint64_t{1} << n;
}

void FeatureSwitches::DebugOutput(const std::string& text) const {
    if (text.empty()) {
        return;
    }
    if (mDebugSink) {
        mDebugSink(text);
    } else {
        std::cerr << text << '\n';
    }
}

FeatureSwitches FeatureSwitches::StandardVariant() {
    return FeatureSwitches{F::Bypass,
                           F::ZoomedFlowAxis,
                           F::CoolingTower,
                           F::DriveMotorEfficiency,
                           F::FlowPercentLabel,
                           F::MinimumHead,
                           F::EfficiencyLostPerRewind,
                           F::TimesRewound,
                           F::MotorPrice,
                           F::MotorRpm,
                           F::DefaultMotorData,
                           F::MotorFla,
                           F::MotorVoltage,
                           F::CompanyLogo,
                           F::NetDrivePrice,
                           F::AlternateRate,
                           F::DemandCharge,
                           F::DemandChargeRebate,
                           F::ProjectIncentive,
                           F::RebatePerSystem};
}

FeatureSwitches FeatureSwitches::FullVariant() {
    return FeatureSwitches{};
}

FeatureSwitches FeatureSwitches::BuildVariant() {
#if defined(DOVKEL_VARIANT_FULL)
    return FullVariant();
#else
    return StandardVariant();
#endif
}

// These are the switches a standard build turns off at entry; a full build turns off none.
std::vector<int> FeatureSwitches::EntrySwitchOffs() {
#if defined(DOVKEL_VARIANT_FULL)
    return {};
#else
    return {F::ProjectTypeChoice, F::AutomaticUpdate};
#endif
}

// Built on the first call from the build variant; the reference is mutable, so a SwitchOff on it
// changes every later answer of IsSwitchOff.
FeatureSwitches& ProgramSwitches() {
    static FeatureSwitches switches = FeatureSwitches::BuildVariant();
    return switches;
}

bool IsSwitchOff(int n) {
    return ProgramSwitches().IsSwitchOff(n);
}
