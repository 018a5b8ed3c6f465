#pragma once
// Feature switch sets for tests. Switching off a switch that is off already writes a debug
// line; tests build their sets freely, so these sets write nothing. Without GoogleTest, so
// the fuzzer can use them too.

#include "FeatureSwitches.h"

#include <span>
#include <string>

namespace testsupport {

// The set, writing no debug lines.
inline FeatureSwitches quietSwitches(FeatureSwitches s = {}) {
    s.SetDebugSink([](const std::string&) {});
    return s;
}

// Every switch on, then the given ones switched off in order.
inline FeatureSwitches quietSwitches(std::span<const int> off) {
    FeatureSwitches s = quietSwitches();
    for (const int n : off) {
        s.SwitchOff(n);
    }
    return s;
}

// The shipped variant after its entry point has run, in whichever variant the tests are
// built.
inline FeatureSwitches standardSwitches() {
    FeatureSwitches s = quietSwitches(FeatureSwitches::StandardVariant());
    s.SwitchOff(FeatureSwitch::ProjectTypeChoice);
    s.SwitchOff(FeatureSwitch::AutomaticUpdate);
    return s;
}

// Nothing switched off.
inline FeatureSwitches allSwitchesOn() {
    return quietSwitches();
}

} // namespace testsupport
