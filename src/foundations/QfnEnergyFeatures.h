#pragma once
// Feature switches of the program variant: which optional features are left out.
// Standard library only, so the energy model can consult the switches it needs.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TQfnFeatureSwitches {
public:
    static constexpr int SwitchCount = 48;
    using DebugSink = std::function<void(const std::string&)>;

    TQfnFeatureSwitches() = default;
    explicit TQfnFeatureSwitches(std::initializer_list<int> offSet);

    // True when n (0..47) is in the off set or one of its prerequisites is.
    bool IsSwitchOff(int n) const;
    // Adds n to the off set; reports through DebugOutput when it already counted as off.
    void SwitchOff(int n);
    bool IsInOffSet(int n) const;

    void SetDebugSink(DebugSink sink) { mDebugSink = std::move(sink); }
    void DebugOutput(const std::string& text) const;

    // Off set of this program's variants when the program code starts, before the
    // entry point switches off 23 and 1.
    static TQfnFeatureSwitches StandardVariant();
    static TQfnFeatureSwitches FullVariant();
    // The variant this build was configured for.
    static TQfnFeatureSwitches BuildVariant();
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
TQfnFeatureSwitches& ProgramSwitches();
bool IsSwitchOff(int n);
