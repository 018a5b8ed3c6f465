#pragma once
// Power, length and weight conversions and the unit names users type.
// Standard library only: the energy model uses it.

#include <string_view>

namespace QfnUnitConversion {

// Factor kind 4 is the electrical input power of the energy model (0.7457);
// every other kind is entry and display (0.746).
inline constexpr int kEntryPowerKind = 3;
inline constexpr int kInputPowerKind = 4;

double HpToKw(int kind, double x);
double KwToHp(int kind, double x);
double InchesToMillimeters(double x);
double MillimetersToInches(double x);
double PoundsToKilograms(double x);
double KilogramsToPounds(double x);
// x / d, or a quiet NaN when d is 0.
double SafeDivide(double x, double d);

bool IsHorsepowerName(std::string_view text);
bool IsKilowattName(std::string_view text);
bool IsInchName(std::string_view text);
bool IsMillimeterName(std::string_view text);
bool IsPoundName(std::string_view text);
bool IsKilogramName(std::string_view text);

} // namespace QfnUnitConversion
