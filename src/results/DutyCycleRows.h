#pragma once
// The ten duty-cycle rows as the editor shows them and the charts draw them, and the
// colours the duty-cycle check gives their texts and bars.

#include "TQfnEnergySystem.h"

#include <array>

inline constexpr int DutyCyclePoints = TQfnEnergySystem::PointCount;

struct DutyCycleRow {
    int flow = 0; // %
    int time = 0; // % of the operating hours
    bool alternateRate = false;
};
using DutyCycleRows = std::array<DutyCycleRow, DutyCyclePoints>;

// Parameters of the duty-cycle row n (1..10).
constexpr int flowParameter(int row) {
    return 25 + row;
}
constexpr int timeParameter(int row) {
    return 15 + row;
}

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb DutyCycleTextColour{0, 0, 0};
inline constexpr Rgb DutyCycleErrorColour{255, 0, 0};
inline constexpr Rgb DutyCycleBarColour{21, 180, 255};
