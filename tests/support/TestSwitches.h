#pragma once
// Feature switch sets for tests. Switching off a switch that is off already writes a debug
// line; tests build their sets freely, so these sets write nothing. Without GoogleTest, so
// the fuzzer can use them too.

#include "QfnEnergyFeatures.h"

#include <span>
#include <string>

namespace testsupport {

// The set, writing no debug lines.
inline TQfnFeatureSwitches quietSwitches(TQfnFeatureSwitches s = {}) {
    s.SetDebugSink([](const std::string&) {});
    return s;
}

// Every switch on, then the given ones switched off in order.
inline TQfnFeatureSwitches quietSwitches(std::span<const int> off) {
    TQfnFeatureSwitches s = quietSwitches();
    for (const int n : off) {
        s.SwitchOff(n);
    }
    return s;
}

// The shipped variant after its entry point has run, in whichever variant the tests are
// built.
inline TQfnFeatureSwitches standardSwitches() {
    TQfnFeatureSwitches s = quietSwitches(TQfnFeatureSwitches::StandardVariant());
    s.SwitchOff(FeatureSwitch::ProjectTypeChoice);
    s.SwitchOff(FeatureSwitch::AutomaticUpdate);
    return s;
}

// Nothing switched off.
inline TQfnFeatureSwitches allSwitchesOn() {
    return quietSwitches();
}

} // namespace testsupport
