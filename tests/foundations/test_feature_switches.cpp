/*
 * Checks the feature switch set: which switches the standard build variant leaves off, that
 * switching off a prerequisite also reports its dependants as off, that the full variant has none
 * off, and that repeating a switch-off writes one line to the debug sink. The last test replaces
 * the process-wide ProgramSwitches() object, so it saves the current variant first and puts it
 * back at the end. A failed expectation in between does not skip that restore, because EXPECT
 * checks do not return from the test.
 */
#include "FeatureSwitches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace F = FeatureSwitch;

TEST(FeatureSwitchesTest, StandardVariantOffSetWithPrerequisites) {
    const auto s = FeatureSwitches::StandardVariant();
    struct Case {
        int n;
        bool off;
    } const cases[] = {
        {F::Bypass, true},
        {F::CoolingTower, true},
        {F::Year8760Hours, false},
        {F::NetDrivePrice, true},
        {F::DutyCycle, false},
        {F::FlowType, false},
        {F::IncentiveInterval, true}, // through its prerequisite, the project incentive
        {F::InletVane, false},
        {F::CustomCurves, false},
        {F::ThrottlingValve, false},
        {F::None, false},
        {47, false},
        {48, false},
        {255, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.IsSwitchOff(c.n), c.off) << "switch " << c.n;
    }
    // IsInOffSet looks only at switches put into the set directly, while IsSwitchOff also follows
    // prerequisites, so IncentiveInterval is reported off without being in the set.
    EXPECT_FALSE(s.IsInOffSet(F::IncentiveInterval));
}

TEST(FeatureSwitchesTest, PrerequisitesSwitchOffTheirDependants) {
    struct Case {
        int off;
        std::vector<int> alsoOff;
    } const cases[] = {
        {F::FlowType, {F::CustomCurves, F::InletVane, F::OutletDamper, F::ThrottlingValve}},
        {F::DutyCycle, {F::FlowPercentLabel, F::FlowTime, F::FlowPercent}},
        {F::Fan, {F::InletVane, F::OutletDamper}},
        {F::Pump, {F::ThrottlingValve}},
        {F::ProjectIncentive, {F::IncentiveInterval}},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps the dependants switched off by one prerequisite from
        // carrying over into the next case.
        FeatureSwitches s;
        s.SwitchOff(c.off);
        for (const int n : c.alsoOff) {
            EXPECT_TRUE(s.IsSwitchOff(n)) << n << " after " << c.off;
        }
    }
    const FeatureSwitches full = FeatureSwitches::FullVariant();
    // Counting up to SwitchCount covers every numbered switch, named or not, so the full variant
    // is shown to leave all of them on.
    for (int n = 0; n < FeatureSwitches::SwitchCount; ++n) {
        EXPECT_FALSE(full.IsSwitchOff(n)) << n;
    }
}

TEST(FeatureSwitchesTest, SwitchingOffTwiceWritesOneDebugLine) {
    auto s = FeatureSwitches::StandardVariant();
    std::vector<std::string> lines;
    s.SetDebugSink([&](const std::string& text) { lines.push_back(text); });
    s.SwitchOff(F::ProjectTypeChoice);
    s.SwitchOff(F::AutomaticUpdate);
    // Switching off a switch that is still on writes nothing to the sink.
    EXPECT_TRUE(lines.empty());
    s.SwitchOff(F::ProjectTypeChoice);
    s.SwitchOff(F::IncentiveInterval); // already off through the project incentive
    // One line for each repeated switch-off, whether the switch was off directly or only through
    // its prerequisite.
    EXPECT_EQ(lines, (std::vector<std::string>{"*** feature was already disabled.",
                                               "*** feature was already disabled."}));
    // An empty text given to DebugOutput adds no line, and the repeated switch-off has left
    // ProjectTypeChoice off.
    s.DebugOutput("");
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(s.IsSwitchOff(F::ProjectTypeChoice));
}

TEST(FeatureSwitchesTest, ProgramSwitchesAreTheBuildVariantAndReplaceable) {
    const FeatureSwitches saved = ProgramSwitches();
    ProgramSwitches() = FeatureSwitches::FullVariant();
    EXPECT_FALSE(IsSwitchOff(F::CoolingTower));
    // A set built from CoolingTower has that switch off, and the free IsSwitchOff reads it through
    // ProgramSwitches().
    ProgramSwitches() = FeatureSwitches{F::CoolingTower};
    EXPECT_TRUE(IsSwitchOff(F::CoolingTower));
    ProgramSwitches() = saved;
}

} // namespace
