/*
 * Converts power between horsepower and kilowatts with one of two factors chosen by a kind
 * argument, and converts length and mass with fixed factors. Each pair of conversions multiplies
 * one way and divides the other by the same factor, so a round trip returns the value up to
 * rounding. SafeDivide gives NaN for a zero divisor. The name checks accept a unit name only when
 * the entire text matches one of their spellings, ignoring ASCII case.
 */
#include "QfnUnitConversion.h"

#include <initializer_list>
#include <limits>

namespace QfnUnitConversion {

namespace {

constexpr double kHpEntry = 0.746;
constexpr double kHpInput = 0.7457;
constexpr double kMillimetersPerInch = 25.4;
constexpr double kKilogramsPerPound = 0.45359237;

// Any kind other than kInputPowerKind uses the entry factor. Example: HpToKw of 10 gives 7.457 for
// the input kind and 7.46 otherwise.
double powerFactor(int kind) {
    return kind == kInputPowerKind ? kHpInput : kHpEntry;
}

char lowerAscii(char c) {
    // Only A..Z are folded; every other byte is compared as it stands.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whole-text, case-insensitive match; the names are ASCII, so ASCII folding decides.
bool matchesAny(std::string_view text, std::initializer_list<std::string_view> names) {
    for (const auto name : names) {
        // Lengths must match, so "hps" never matches "hp".
        if (name.size() != text.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // Only text is folded and the names are written in lower case, so "HP" and "Hp" both
            // match.
            same = lowerAscii(text[i]) == name[i];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

} // namespace

double HpToKw(int kind, double x) {
    return x * powerFactor(kind);
}
double KwToHp(int kind, double x) {
    return x / powerFactor(kind);
}
double InchesToMillimeters(double x) {
    return x * kMillimetersPerInch;
}
double MillimetersToInches(double x) {
    return x / kMillimetersPerInch;
}
double PoundsToKilograms(double x) {
    return x * kKilogramsPerPound;
}
double KilogramsToPounds(double x) {
    return x / kKilogramsPerPound;
}

double SafeDivide(double x, double d) {
    if (d == 0.0) {
        // NaN, unlike infinity, makes every later result NaN. Because -0.0 == 0.0, a negative zero
        // divisor gives NaN too.
        return std::numeric_limits<double>::quiet_NaN();
    }
    return x / d;
}

bool IsHorsepowerName(std::string_view text) {
    return matchesAny(text, {"hp", "horsepower"});
}
bool IsKilowattName(std::string_view text) {
    return matchesAny(text, {"kw", "kilowatt", "kilowatts"});
}
bool IsInchName(std::string_view text) {
    // A lone double quote also counts as an inch name.
    return matchesAny(text, {"\"", "in", "inch", "inches"});
}
bool IsMillimeterName(std::string_view text) {
    return matchesAny(text, {"mm", "millimeter", "millimeters"});
}
bool IsPoundName(std::string_view text) {
    return matchesAny(text, {"lb", "lbs", "pound", "pounds"});
}
bool IsKilogramName(std::string_view text) {
    return matchesAny(text, {"kg", "kilogram", "kilograms"});
}

} // namespace QfnUnitConversion
