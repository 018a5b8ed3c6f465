#pragma once
// The application types a drive system can be: the code a record's ApplicationType holds,
// the name the lists, the results and the report show, and the feature switch that offers
// the type. Older project files name the type in capitals ("COOLING TOWER").

#include "FeatureSwitches.h"

#include <array>
#include <string_view>

inline constexpr int ApplicationFan = 0;
inline constexpr int ApplicationPump = 1;
inline constexpr int ApplicationCoolingTower = 2;

struct ApplicationTypeEntry {
    int code;
    std::string_view name;
    int featureSwitch; // the type is offered only while this switch is on
};

// In list order, which is also code order.
inline constexpr std::array<ApplicationTypeEntry, 3> ApplicationTypes{{
    {ApplicationFan, "Fan", FeatureSwitch::Fan},
    {ApplicationPump, "Pump", FeatureSwitch::Pump},
    {ApplicationCoolingTower, "Cooling Tower", FeatureSwitch::CoolingTower},
}};

// The entry of a code; nothing for a code no type has.
constexpr const ApplicationTypeEntry* findApplicationType(int code) {
    for (const ApplicationTypeEntry& entry : ApplicationTypes) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}
