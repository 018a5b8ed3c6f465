#include "QfnEnergyFeatures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FeatureSwitchesTest, StandardVariantOffSetWithPrerequisites) {
    const auto s = TQfnFeatureSwitches::StandardVariant();
    struct Case {
        int n;
        bool off;
    } const cases[] = {
        {2, true},   {4, true},    {25, false}, {32, true},
        {8, false},  {12, false},  {39, true}, // through its prerequisite 38
        {15, false}, {5, false},   {34, false}, {47, false},
        {48, false}, {255, false}, {-1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.IsSwitchOff(c.n), c.off) << "switch " << c.n;
    }
    EXPECT_FALSE(s.IsInOffSet(39));
}

TEST(FeatureSwitchesTest, PrerequisitesSwitchOffTheirDependants) {
    struct Case {
        int off;
        std::vector<int> alsoOff;
    } const cases[] = {
        {12, {5, 15, 26, 34}}, {8, {10, 11, 14}}, {9, {15, 26}}, {29, {34}}, {38, {39}},
    };
    for (const auto& c : cases) {
        TQfnFeatureSwitches s;
        s.SwitchOff(c.off);
        for (const int n : c.alsoOff) {
            EXPECT_TRUE(s.IsSwitchOff(n)) << n << " after " << c.off;
        }
    }
    const TQfnFeatureSwitches full = TQfnFeatureSwitches::FullVariant();
    for (int n = 0; n < 48; ++n) {
        EXPECT_FALSE(full.IsSwitchOff(n)) << n;
    }
}

TEST(FeatureSwitchesTest, SwitchingOffTwiceWritesOneDebugLine) {
    auto s = TQfnFeatureSwitches::StandardVariant();
    std::vector<std::string> lines;
    s.SetDebugSink([&](const std::string& text) { lines.push_back(text); });
    s.SwitchOff(23);
    s.SwitchOff(1);
    EXPECT_TRUE(lines.empty());
    s.SwitchOff(23);
    s.SwitchOff(39); // already off through 38
    EXPECT_EQ(lines, (std::vector<std::string>{"*** feature was already disabled.",
                                               "*** feature was already disabled."}));
    s.DebugOutput("");
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(s.IsSwitchOff(23));
}

TEST(FeatureSwitchesTest, ProgramSwitchesAreTheBuildVariantAndReplaceable) {
    const TQfnFeatureSwitches saved = ProgramSwitches();
    ProgramSwitches() = TQfnFeatureSwitches::FullVariant();
    EXPECT_FALSE(IsSwitchOff(4));
    ProgramSwitches() = TQfnFeatureSwitches{4};
    EXPECT_TRUE(IsSwitchOff(4));
    ProgramSwitches() = saved;
}

} // namespace
