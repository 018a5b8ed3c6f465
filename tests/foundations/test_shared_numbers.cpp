/*
 * Checks the shared number helpers: rounding to a step within a limit, formatting, and parsing
 * back. Formatting uses the user's decimal and thousand separators or the fixed dot-only notation,
 * and parsing gives a default for text that does not read in full. ScopedSeparators sets the
 * separators from a locale name for one scope and restores them afterwards, so each case runs
 * under the separators it names. CheckSeparators replaces separators that cannot be told apart,
 * and the later tests show the replacement drives both formatting and parsing. The last two tests
 * compare fixed-notation parsing with Qt's QString parsers and check that fixed output reads back
 * under every locale.
 */
#include "QfnShared.h"
#include "ScopedSeparators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Takes the magnitude, rounds it up to a multiple of step and caps it at the limit's magnitude.
// -23 becomes 23, rounds to 30 and stays under 100. 230 is cut to 100. A step of 0 leaves 23, and
// a limit of -15 caps 30 at 15.
TEST(SharedNumbers, RoundUpToStepTakesMagnitudeAndCapsAtLimit) {
    struct Case {
        int value;
        std::uint8_t step;
        int limit;
        int expected;
    };
    const std::vector<Case> cases = {
        {-23, 10, 100, 30},
        {230, 10, 100, 100},
        {20, 10, 100, 20},
        {23, 0, 100, 23},
        {23, 10, -15, 15},
        {1, 255, 1000, 255},
        // The rounded value passes INT_MAX before the cap brings it back.
        {kIntMax, 10, kIntMax, kIntMax},
    };
    // In the 255 case, a step of 255 rounds 1 up to 255, which stays under the limit of 1000.
    for (const Case& c : cases) {
        EXPECT_EQ(RoundUpToStep(c.value, c.step, c.limit), c.expected)
            << c.value << " step " << int{c.step} << " limit " << c.limit;
    }
}

// Takes the magnitude, rounds it down to a multiple of step and raises it to the limit's
// magnitude. 27 gives 20. 3 gives 0 and is raised to 5. -27 gives 20, and a limit of -25 raises 20
// to 25.
TEST(SharedNumbers, RoundDownToStepTakesMagnitudeAndRaisesToLimit) {
    struct Case {
        int value;
        std::uint8_t step;
        int limit;
        int expected;
    };
    const std::vector<Case> cases = {
        {27, 10, 5, 20}, {3, 10, 5, 5},     {-27, 10, 0, 20},         {30, 10, 0, 30},
        {27, 0, 5, 27},  {27, 10, -25, 25}, {kIntMin, 1, 0, kIntMax}, // |INT_MIN| does not fit; the
                                                                      // largest int stands for it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundDownToStep(c.value, c.step, c.limit), c.expected)
            << c.value << " step " << int{c.step} << " limit " << c.limit;
    }
}

// The French thousand separator is the narrow no-break space U+202F. Width pads on the left with
// spaces but never cuts the text. A negative decimal count rounds to a whole number, as with zero
// decimals. Infinities and NaN are written as inf and nan, padded like any other text.
TEST(SharedNumbers, FormatNumberUsesUserSeparatorsUnlessFixed) {
    struct Case {
        const char* locale;
        int width;
        int decimals;
        int flags;
        double x;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"en_US", 0, 2, 0, 1234.5, "1,234.50"},
        {"de_DE", 0, 2, 0, 1234.5, "1.234,50"},
        {"fr_FR", 0, 2, 0, 1234.5, "1\u202F234,50"},
        {"en_US", 0, 2, kFixedNotation, 1234.5, "1234.50"},
        {"de_DE", 0, 2, kFixedNotation, 1234.5, "1234.50"},
        {"en_US", 0, 0, 0, 1234567.0, "1,234,567"},
        {"en_US", 0, 0, 0, -999.0, "-999"},
        {"en_US", 0, 3, 0, 123456.0, "123,456.000"},
        {"de_DE", 0, 1, 0, -1234567.25, "-1.234.567,3"},
        {"en_US", 10, 1, 0, -1234.5, "  -1,234.5"},
        {"en_US", 9, 2, kFixedNotation, -1234.5, " -1234.50"},
        {"en_US", 3, 2, kFixedNotation, 1234.5, "1234.50"}, // never truncated
        {"en_US", 0, 2, 0, 0.125, "0.13"},
        {"en_US", 0, 2, 0, -0.001, "0.00"}, // rounded to zero loses its minus
        {"en_US", 0, -1, 0, 12.7, "13"},
        {"en_US", 6, 2, 0, kInf, "   inf"},
        {"en_US", 0, 2, 0, -kInf, "-inf"},
        {"de_DE", 0, 2, kFixedNotation, kNaN, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " x " + std::to_string(c.x) + " width " +
                     std::to_string(c.width) + " decimals " + std::to_string(c.decimals) +
                     " flags " + std::to_string(c.flags));
        const ScopedSeparators separators(c.locale);
        EXPECT_EQ(FormatNumber(c.width, c.decimals, c.flags, c.x).toStdString(), c.expected);
    }
}

TEST(SharedNumbers, FormatIntegerVariantsWriteWholeNumbersWithoutDecimals) {
    const ScopedSeparators separators("en_US");
    // Signed and unsigned integers are written without a decimal part; width 7 puts one space
    // before the six characters of 65,535.
    EXPECT_EQ(FormatInteger(std::int32_t{-1234567}, 0, 0).toStdString(), "-1,234,567");
    EXPECT_EQ(FormatInteger(std::uint16_t{65535}, 7, 0).toStdString(), " 65,535");
    EXPECT_EQ(FormatInteger(std::uint8_t{255}, 0, kFixedNotation).toStdString(), "255");
    EXPECT_EQ(FormatInteger(std::int32_t{1234567}, 0, kFixedNotation).toStdString(), "1234567");
    // The 32-bit real is written from its own value, not from float noise.
    EXPECT_EQ(FormatNumber(0, 3, 0, 0.1f).toStdString(), "0.100");
}

// In the user's notation, thousand separators are dropped and the decimal separator is read as the
// point, so German 1.5 reads as 15. Fixed notation accepts only a dot decimal with no grouping.
// Surrounding spaces and an exponent are accepted, but a partial read, infinity, NaN and overflow
// such as 1e400 give the default.
TEST(SharedNumbers, ParseRealReadsUserOrFixedNotationAndFallsBackToDefault) {
    struct Case {
        const char* locale;
        const char* text;
        int flags;
        double defaultValue;
        double expected;
    };
    const std::vector<Case> cases = {
        {"en_US", "1,234.5", 0, 0, 1234.5},
        {"de_DE", "1.234,5", 0, 0, 1234.5},
        {"fr_FR", "1\u202F234,5", 0, 0, 1234.5},
        {"en_US", "-3.25", 0, 0, -3.25},
        {"de_DE", "1,5", 0, 0, 1.5},
        {"de_DE", "1.5", 0, 0, 15}, // "." is the German thousand separator
        {"fr_FR", "1.5", 0, 7, 7},  // a point that is neither of the user's separators
        {"en_US", "1,234.5", kFixedNotation, 7, 7},
        {"de_DE", "1234.5", kFixedNotation, 7, 1234.5},
        {"de_DE", "1,5", kFixedNotation, 7, 7},
        {"en_US", "12abc", kFixedNotation, 7, 7},
        {"en_US", "1e3", kFixedNotation, 0, 1000},
        {"de_DE", "2,5e2", 0, 0, 250},
        {"en_US", " 2.5 ", kFixedNotation, 0, 2.5},
        {"en_US", "", 0, 7, 7},
        {"en_US", "inf", kFixedNotation, 7, 7},
        {"en_US", "nan", 0, 7, 7},
        {"en_US", "1e400", kFixedNotation, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " text '" + c.text + "' flags " +
                     std::to_string(c.flags));
        const ScopedSeparators separators(c.locale);
        EXPECT_EQ(ParseReal(c.text, c.flags, c.defaultValue), c.expected);
    }
}

// 1e39 is beyond the largest float, about 3.4e38, so the default comes back instead of infinity.
TEST(SharedNumbers, ParseSingleRejectsValuesBeyondFloatRange) {
    const ScopedSeparators separators("de_DE");
    EXPECT_EQ(ParseSingle("2,5", 0, 1.5f), 2.5f);
    EXPECT_EQ(ParseSingle("0.25", kFixedNotation, 1.5f), 0.25f);
    EXPECT_EQ(ParseSingle("1e39", kFixedNotation, 1.5f), 1.5f);
    EXPECT_EQ(ParseSingle("x", 0, 1.5f), 1.5f);
}

// Only a whole number that fits in 32 bits is read. A point, an exponent, grouping in fixed
// notation, or 3000000000 (above 2147483647) gives the default -1. ParseInteger takes the default
// before the flags, unlike ParseReal.
TEST(SharedNumbers, ParseIntegerAcceptsOnlyWholeNumbersInRange) {
    struct Case {
        const char* locale;
        const char* text;
        int flags;
        std::int32_t expected;
    };
    constexpr std::int32_t kDefault = -1;
    const std::vector<Case> cases = {
        {"en_US", "1,234", 0, 1234},
        {"de_DE", "1.234", 0, 1234},
        {"en_US", "-2147483648", kFixedNotation, kIntMin},
        {"en_US", "1,234", kFixedNotation, kDefault},
        {"en_US", "12.0", 0, kDefault},
        {"en_US", "1e3", 0, kDefault},
        {"en_US", "3000000000", 0, kDefault},
        {"en_US", "abc", 0, kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " text '" + c.text + "' flags " +
                     std::to_string(c.flags));
        const ScopedSeparators separators(c.locale);
        EXPECT_EQ(ParseInteger(c.text, kDefault, c.flags), c.expected);
    }
}

// ParseInteger64 reads 9,000,000,000 with or without grouping. ParseWordDefault returns 70000 as
// it is, so its result is not cut at 65535.
TEST(SharedNumbers, ParseInteger64AndWordDefaultWidenResultAndDefault) {
    const ScopedSeparators separators("en_US");
    EXPECT_EQ(ParseInteger64("9,000,000,000", 0, 0), std::int64_t{9'000'000'000});
    EXPECT_EQ(ParseInteger64("9000000000", 0, kFixedNotation), std::int64_t{9'000'000'000});
    EXPECT_EQ(ParseInteger64("x", -5, 0), std::int64_t{-5});
    EXPECT_EQ(ParseWordDefault("70000", 1, 0), 70000);
    EXPECT_EQ(ParseWordDefault("x", 65535, 0), 65535);
}

// RemoveThousandSeparators leaves the decimal separator as it is, while DotDecimalText also turns
// it into a dot.
TEST(SharedNumbers, SeparatorsAreStrippedAndDecimalBecomesDot) {
    struct Case {
        const char* locale;
        const char* text;
        const char* withoutThousands;
        const char* dotDecimal;
    };
    const std::vector<Case> cases = {
        {"en_US", "1,234,567.5", "1234567.5", "1234567.5"},
        {"de_DE", "1.234.567,5", "1234567,5", "1234567.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " text '" + c.text + "'");
        const ScopedSeparators separators(c.locale);
        EXPECT_EQ(RemoveThousandSeparators(c.text).toStdString(), c.withoutThousands);
        EXPECT_EQ(DotDecimalText(c.text).toStdString(), c.dotDecimal);
    }
}

// When the two separators are equal, or the decimal one is empty, they become dot and comma. A
// distinct pair such as comma and dot is kept, and an empty thousand separator is allowed beside a
// comma decimal.
TEST(SharedNumbers, CheckSeparatorsForcesDotAndCommaWhenSeparatorsCannotBeTold) {
    struct Case {
        const char* decimal;
        const char* thousand;
        const char* expectedDecimal;
        const char* expectedThousand;
    };
    const std::vector<Case> cases = {
        {".", ".", ".", ","}, {",", ",", ".", ","}, {"", "", ".", ","},
        {"", ".", ".", ","},  {",", ".", ",", "."}, {",", "", ",", ""},
    };
    // CheckSeparators changes the separators that later calls read, so this scope puts the
    // previous ones back after the last case.
    const ScopedSeparators restore("en_US");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("decimal '") + c.decimal + "' thousand '" + c.thousand + "'");
        CheckSeparators(c.decimal, c.thousand);
        EXPECT_EQ(decimalSeparator().toStdString(), c.expectedDecimal);
        EXPECT_EQ(thousandSeparator().toStdString(), c.expectedThousand);
    }
}

TEST(SharedNumbers, ForcedSeparatorsDriveFormattingAndParsing) {
    const ScopedSeparators restore("de_DE");
    // Forcing dot and dot under German separators gives dot decimal and comma grouping, and both
    // formatting and parsing then follow that pair.
    CheckSeparators(".", ".");
    EXPECT_EQ(FormatNumber(0, 2, 0, 1234.5).toStdString(), "1,234.50");
    EXPECT_EQ(ParseReal("1,234.5", 0, 0), 1234.5);
}

// Files and settings are read with the fixed notation, most numbers in their plainest form:
// every text, plain or not, reads exactly as Qt's general parser reads it, to the last bit.
TEST(SharedNumbers, FixedNotationReadsEveryTextAsTheGeneralParserDoes) {
    // Plain numbers first, then texts the general parser reads or refuses.
    const QStringList texts =
        QStringLiteral("0|-0|7|007|-12|0.705|-3.5|97.0|1234567.891|0.1|0.30000000000000004|"
                       "123456789012345678901234567890|9007199254740993|1.7976931348623157|"
                       "0.0000000000000000000001|9223372036854775807|-9223372036854775808|"
                       "9223372036854775808|2147483648|"
                       "1.|.5|-||--1|1.2.3|1e5| 12|12 |+4|1,5|inf|nan|0x10|12a")
            .split(QLatin1Char('|'));
    for (const QString& text : texts) {
        SCOPED_TRACE("'" + text.toStdString() + "'");
        bool realOk = false;
        const double real = text.toDouble(&realOk);
        const double parsed = ParseReal(text, kFixedNotation, kNaN);
        // A text that Qt reads as a finite number must give the same double, sign included, so -0
        // stays negative zero. Anything Qt refuses, or reads as infinity or NaN, must give the NaN
        // default.
        if (realOk && std::isfinite(real)) {
            EXPECT_EQ(std::signbit(parsed), std::signbit(real));
            EXPECT_EQ(parsed, real);
        } else {
            EXPECT_TRUE(std::isnan(parsed));
        }
        bool wholeOk = false;
        // Whole numbers are compared with toLongLong in base 10, so 9223372036854775808, which
        // overflows a long long, and texts with a point give -5 on both sides.
        const qlonglong whole = text.toLongLong(&wholeOk, 10);
        EXPECT_EQ(ParseInteger64(text, -5, kFixedNotation), wholeOk ? whole : -5);
    }
}

// Six decimals in fixed notation must read back within 5e-7, half of the last written digit,
// whichever locale's separators are set.
TEST(SharedNumbers, FixedFormatReadsBackToTheSameValueUnderEveryLocale) {
    const std::vector<double> values = {0.0, -1234.567891, 1e15, 0.000123};
    for (const char* locale : {"en_US", "de_DE", "fr_FR"}) {
        const ScopedSeparators separators(locale);
        for (const double x : values) {
            const QString text = FormatNumber(0, 6, kFixedNotation, x);
            EXPECT_NEAR(ParseReal(text, kFixedNotation, kNaN), x, 5e-7)
                << locale << " " << text.toStdString();
        }
    }
}

} // namespace
