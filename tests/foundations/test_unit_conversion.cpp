/*
 * Checks the unit conversions: power between horsepower and kilowatts, length, weight, a division
 * that yields NaN for a zero divisor, and the unit-name tests that match a whole text ignoring
 * case.
 */
#include "QfnUnitConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace QfnUnitConversion;

// The factor depends on the first argument: 3 and 0 both turn 100 hp into 74.6 kW, while 4 gives
// 74.57, and each inverse undoes its own factor.
TEST(UnitConversionTest, PowerFactorsByKind) {
    EXPECT_DOUBLE_EQ(HpToKw(3, 100), 74.6);
    EXPECT_DOUBLE_EQ(HpToKw(4, 100), 74.57);
    EXPECT_DOUBLE_EQ(HpToKw(0, 100), 74.6);
    EXPECT_DOUBLE_EQ(KwToHp(3, 74.6), 100);
    EXPECT_DOUBLE_EQ(KwToHp(4, 74.57), 100);
}

TEST(UnitConversionTest, LengthAndWeightUseTheInternationalUnits) {
    EXPECT_DOUBLE_EQ(InchesToMillimeters(1), 25.4);
    EXPECT_DOUBLE_EQ(MillimetersToInches(254), 10);
    // One pound is 0.45359237 kg exactly, so the reverse conversion gives about 2.20462.
    EXPECT_DOUBLE_EQ(PoundsToKilograms(1), 0.45359237);
    EXPECT_NEAR(KilogramsToPounds(1), 2.20462, 1e-5);
}

// A nonzero divisor gives the plain quotient; only zero gives NaN.
TEST(UnitConversionTest, SafeDivideGivesNaNForZero) {
    EXPECT_EQ(SafeDivide(9.8, 0.98), 9.8 / 0.98);
    const double q = SafeDivide(5, 0);
    EXPECT_TRUE(std::isnan(q));
    // NaN compares unequal to itself, which this check relies on.
    EXPECT_NE(q, q);
}

// The whole text must match a known name: a leading blank, a trailing "s" or a dot all fail, and
// an empty text is never a unit.
TEST(UnitConversionTest, UnitNamesMatchWholeTextIgnoringCase) {
    struct Case {
        std::function<bool(std::string_view)> test;
        const char* text;
        bool expected;
    } const cases[] = {
        {IsKilowattName, "KW", true},
        {IsKilowattName, "Kilowatts", true},
        {IsKilowattName, " kw", false},
        {IsKilowattName, "kws", false},
        {IsHorsepowerName, "HorsePower", true},
        {IsHorsepowerName, "h", false},
        {IsInchName, "\"", true},
        {IsInchName, "INCHES", true},
        {IsMillimeterName, "Millimeter", true},
        {IsPoundName, "LBS", true},
        {IsPoundName, "lb.", false},
        {IsKilogramName, "kG", true},
        {IsKilogramName, "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.test(c.text), c.expected) << "'" << c.text << "'";
    }
}

} // namespace
