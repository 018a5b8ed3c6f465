/*
 * Keeps the off switches as bits of one 64-bit word. A switch counts as off when it is set
 * directly or when a prerequisite in a fixed table is set. Numbers outside 0..47 are ignored
 * everywhere, so they are never set and never count as off. The program-wide set is a
 * function-local static, built on first use from the variant chosen at compile time; the entry
 * switch-offs are applied to it afterwards.
 */
#include "QfnEnergyFeatures.h"

#include <array>
#include <iostream>

namespace {

// A switch that also counts as off when any of its prerequisites is off.
struct Prerequisites {
    int switchNumber;
    std::array<int, 2> requires_;
};

// Each rule lists up to two prerequisites, with -1 filling an unused slot. IsInOffSet rejects -1,
// so that slot never counts as off.
constexpr std::array<Prerequisites, 8> kPrerequisites{{
    {5, {12, -1}},
    {10, {8, -1}},
    {11, {8, -1}},
    {14, {8, -1}},
    {15, {9, 12}},
    {26, {9, 12}},
    {34, {29, 12}},
    {39, {38, -1}},
}};

} // namespace

TQfnFeatureSwitches::TQfnFeatureSwitches(std::initializer_list<int> offSet) {
    for (const int n : offSet) {
        if (n >= 0 && n < SwitchCount) {
            mOffSet |= std::uint64_t{1} << n;
        }
    }
}

bool TQfnFeatureSwitches::IsInOffSet(int n) const {
    return n >= 0 && n < SwitchCount && ((mOffSet >> n) & 1U) != 0;
}

bool TQfnFeatureSwitches::IsSwitchOff(int n) const {
    if (n < 0 || n >= SwitchCount) {
        return false;
    }
    if (IsInOffSet(n)) {
        return true;
    }
    for (const auto& rule : kPrerequisites) {
        if (rule.switchNumber != n) {
            continue;
        }
        // Example: 15 counts as off when 9 or 12 is in the off set, even if 15 itself was never
        // switched off.
        for (const int pre : rule.requires_) {
            if (IsInOffSet(pre)) {
                return true;
            }
        }
    }
    return false;
}

void TQfnFeatureSwitches::SwitchOff(int n) {
    if (n < 0 || n >= SwitchCount) {
        return;
    }
    // The message also goes out when only a prerequisite made n off; the bit is set either way.
    if (IsSwitchOff(n)) {
        DebugOutput("*** feature was already disabled.");
    }
    mOffSet |= std::uint64_t{1} << n;
}

void TQfnFeatureSwitches::DebugOutput(const std::string& text) const {
    if (text.empty()) {
        return;
    }
    if (mDebugSink) {
        mDebugSink(text);
    } else {
        std::cerr << text << '\n';
    }
}

// Because 38 is in this set, 39 also counts as off through its prerequisite.
TQfnFeatureSwitches TQfnFeatureSwitches::StandardVariant() {
    return TQfnFeatureSwitches{2,  3,  4,  7,  10, 13, 16, 17, 18, 19,
                               20, 21, 22, 30, 32, 35, 36, 37, 38, 41};
}

TQfnFeatureSwitches TQfnFeatureSwitches::FullVariant() {
    return TQfnFeatureSwitches{};
}

TQfnFeatureSwitches TQfnFeatureSwitches::BuildVariant() {
#if defined(DOVKEL_VARIANT_FULL)
    return FullVariant();
#else
    return StandardVariant();
#endif
}

std::vector<int> TQfnFeatureSwitches::EntrySwitchOffs() {
#if defined(DOVKEL_VARIANT_FULL)
    return {};
#else
    return {23, 1};
#endif
}

TQfnFeatureSwitches& ProgramSwitches() {
    static TQfnFeatureSwitches switches = TQfnFeatureSwitches::BuildVariant();
    return switches;
}

bool IsSwitchOff(int n) {
    return ProgramSwitches().IsSwitchOff(n);
}
