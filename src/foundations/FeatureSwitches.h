#pragma once
// Feature switches of the program variant: which optional features are left out.
// Standard library only, so the energy model can consult the switches it needs.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The numbered switches by what they leave out when off (28, 31 and 42..47 are unused).
namespace FeatureSwitch {
// A feature no switch leaves out: never off.
inline constexpr int None = -1;
inline constexpr int ApplicationType = 0;
inline constexpr int AutomaticUpdate = 1;
inline constexpr int Bypass = 2;
inline constexpr int ZoomedFlowAxis = 3;
inline constexpr int CoolingTower = 4;
inline constexpr int CustomCurves = 5;
inline constexpr int DriveEfficiencySetup = 6;
inline constexpr int DriveMotorEfficiency = 7;
inline constexpr int DutyCycle = 8;
inline constexpr int Fan = 9;
inline constexpr int FlowPercentLabel = 10;
inline constexpr int FlowTime = 11;
inline constexpr int FlowType = 12;
inline constexpr int MinimumHead = 13;
inline constexpr int FlowPercent = 14;
inline constexpr int InletVane = 15;
inline constexpr int EfficiencyLostPerRewind = 16;
inline constexpr int TimesRewound = 17;
inline constexpr int MotorPrice = 18;
inline constexpr int MotorRpm = 19;
inline constexpr int DefaultMotorData = 20;
inline constexpr int MotorFla = 21;
inline constexpr int MotorVoltage = 22;
inline constexpr int ProjectTypeChoice = 23;
inline constexpr int NumberOfSystems = 24;
inline constexpr int Year8760Hours = 25;
inline constexpr int OutletDamper = 26;
inline constexpr int CumulativePayback = 27;
inline constexpr int Pump = 29;
inline constexpr int CompanyLogo = 30;
inline constexpr int NetDrivePrice = 32;
inline constexpr int SeparateCityZip = 33;
inline constexpr int ThrottlingValve = 34;
inline constexpr int AlternateRate = 35;
inline constexpr int DemandCharge = 36;
inline constexpr int DemandChargeRebate = 37;
inline constexpr int ProjectIncentive = 38;
inline constexpr int IncentiveInterval = 39;
inline constexpr int MotorPowerRebate = 40;
inline constexpr int RebatePerSystem = 41;
} // namespace FeatureSwitch

class FeatureSwitches {
public:
    static constexpr int SwitchCount = 48;
    using DebugSink = std::function<void(const std::string&)>;

    FeatureSwitches() = default;
    explicit FeatureSwitches(std::initializer_list<int> offSet);

    // True when n (0..47) is in the off set or one of its prerequisites is.
    bool IsSwitchOff(int n) const;
    // Adds n to the off set; reports through DebugOutput when it already counted as off.
    void SwitchOff(int n);
    bool IsInOffSet(int n) const;

    void SetDebugSink(DebugSink sink) { mDebugSink = std::move(sink); }
    void DebugOutput(const std::string& text) const;

    // Off set of this program's variants when the program code starts, before the
    // entry point switches off 23 and 1.
    static FeatureSwitches StandardVariant();
    static FeatureSwitches FullVariant();
    // The variant this build was configured for.
    static FeatureSwitches BuildVariant();
    // Switches the program entry turns off, in order, before any window exists: the
    // project-type choice (23) and automatic update (1) in the standard variant, none in
    // the full variant.
    static std::vector<int> EntrySwitchOffs();

private:
    std::uint64_t mOffSet = 0; // bits 0..47
    DebugSink mDebugSink;
};

// The program-wide switch set, fixed at start-up. Tests may install another set
// before they create the objects that read it.
FeatureSwitches& ProgramSwitches();
bool IsSwitchOff(int n);
