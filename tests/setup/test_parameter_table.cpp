/*
 * Tests ParameterTable, a set of numbered parameter rows that each hold a default, a range, a
 * count of shown decimals and a field name, along with the free group checks, the duty-cycle
 * defaults and the curve-kind lookups. Each test first builds the table, either from the shipped
 * rows or from a copy with one row replaced, and then reads by 1-based parameter number. Build
 * returns an optional error that names the first bad parameter it meets, and after a failure the
 * table stays unbuilt. Formatting and text parsing follow the program-wide separators, which the
 * fixture sets to English for each test.
 */
#include "CurveKinds.h"
#include "ParameterTable.h"
#include "QfnShared.h"
#include "ScopedSeparators.h"

#include <gtest/gtest.h>

namespace {

// Separators are program-wide; every test here starts with English ones and leaves the
// ones it found.
class ParameterTableTest : public ::testing::Test {
protected:
    // Declared before table, so it is constructed first and destroyed last, and English separators
    // hold for the table's whole life.
    const ScopedSeparators separators;
    // Starts unbuilt, and each test gets a fresh one, so every test must call Build before it
    // reads anything.
    ParameterTable table;
};

// One expected shipped row: number is the 1-based parameter number, and the other fields are its
// default, bounds, shown decimals and field name.
struct RowCase {
    int number;
    double defaultValue;
    double minimum;
    double maximum;
    int decimals;
    const char* fieldName;
};

class ParameterRowCases : public ParameterTableTest,
                          public ::testing::WithParamInterface<RowCase> {};

// Right after Build the current value equals the default, so Value and Default must both give the
// shipped default.
TEST_P(ParameterRowCases, HoldDefaultRangeDecimalsAndField) {
    ASSERT_FALSE(table.Build().has_value());
    const RowCase c = GetParam();
    EXPECT_DOUBLE_EQ(table.Default(c.number), c.defaultValue);
    EXPECT_DOUBLE_EQ(table.Value(c.number), c.defaultValue);
    EXPECT_DOUBLE_EQ(table.Minimum(c.number), c.minimum);
    EXPECT_DOUBLE_EQ(table.Maximum(c.number), c.maximum);
    EXPECT_EQ(table.Decimals(c.number), c.decimals);
    EXPECT_EQ(table.FieldName(c.number), QString::fromLatin1(c.fieldName));
}

// Rows 42, 49 and 51 are the first, eighth and tenth points of one curve group, so they share the
// group's 0..1 range and four decimals.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ParameterRowCases,
    ::testing::Values(RowCase{1, 24, 1, 24, 0, "A101"}, RowCase{4, 0.1, 0, 10, 3, "A104"},
                      RowCase{6, 0, 0, 100, 2, "A106"}, RowCase{7, 0, 0, 99999, 1, "A107"},
                      RowCase{8, 20, 0.2, 5000, 1, "A108"}, RowCase{11, 97, 50, 100, 1, "VfdE100"},
                      RowCase{98, 0, 0, 90, 1, "A198"}, RowCase{12, 3000, 0, 1000000, 0, "A112"},
                      RowCase{15, 1, 1, 100, 0, "A115"}, RowCase{16, 1, 0, 100, 0, "A116"},
                      RowCase{20, 24, 0, 100, 0, "A120"}, RowCase{25, 0, 0, 100, 0, "A125"},
                      RowCase{26, 100, 0, 100, 0, "A126"}, RowCase{35, 10, 0, 100, 0, "A135"},
                      RowCase{37, 8760, 0, 8760, 0, "A137"}, RowCase{38, 1.0, 0, 3, 3, "CfpLbs"},
                      RowCase{39, 0.705, 0, 3, 3, "CfpLbs1"}, RowCase{41, 0.55, 0, 3, 3, "CfpLbs3"},
                      RowCase{42, 1.0, 0, 1, 4, "DE100"}, RowCase{49, 0.049, 0, 1, 4, "DE30"},
                      RowCase{51, 0.0033, 0, 1, 4, "DE10"}, RowCase{59, 0.091, 0, 1, 4, "IvE30"},
                      RowCase{62, 1.0, 0, 1, 4, "VaE100"}, RowCase{71, 0.0033, 0, 1, 4, "VaE10"},
                      RowCase{76, 1.0, 0, 1, 4, "C1E60"}, RowCase{91, 1.0, 0, 1, 4, "C2E10"},
                      RowCase{93, 0, 0, 1, 1, "A193"}, RowCase{97, 0, 0, 5, 0, "A197"}));

// Numbers 0, -1 and one past ParameterCount all fall outside the 1-based range. Reads give 0 or
// empty text, and SetValue on such a number leaves nothing behind.
TEST_F(ParameterTableTest, UnknownNumbersGiveNothing) {
    ASSERT_FALSE(table.Build().has_value());
    for (const int n : {0, ParameterCount + 1, -1}) {
        EXPECT_EQ(table.Value(n), 0) << n;
        EXPECT_TRUE(table.DefaultText(n).isEmpty()) << n;
        EXPECT_TRUE(table.FieldName(n).isEmpty()) << n;
    }
    table.SetValue(ParameterCount + 1, 5);
    EXPECT_EQ(table.Value(ParameterCount + 1), 0);
}

// A single broken row: row is the 1-based number to overwrite, replacement is {default, minimum,
// maximum, scale}, and reported is the number the error must name.
struct BadRowCase {
    const char* what;
    int row;
    ParameterRow replacement;
    int reported;
};

class BrokenRows : public ParameterTableTest, public ::testing::WithParamInterface<BadRowCase> {};

// Build(rows) checks a caller-supplied copy, and its error text has to match the fixed format
// exactly, number included.
TEST_P(BrokenRows, ReportTheParameterAndLeaveTableUnbuilt) {
    const BadRowCase c = GetParam();
    ParameterRows rows = DefaultParameterRows();
    // The rows are 0-based, so parameter c.row sits at index c.row - 1, and every other row keeps
    // its shipped value.
    rows[c.row - 1] = c.replacement;
    const auto error = table.Build(rows);
    ASSERT_TRUE(error.has_value()) << c.what;
    EXPECT_EQ(error->Text(),
              QStringLiteral("Default.NewPrm(): Invalid Parameter; Num = %1").arg(c.reported))
        << c.what;
    EXPECT_FALSE(table.IsBuilt());
}

// Worked cases: row 8 keeps its 0.2..5000 range but gets default 0.1, below the minimum. Row 94
// gets the empty range 0..0. Row 45 gets default 2.0, which lies outside the 0..1 range that its
// group's first row 42 sets.
INSTANTIATE_TEST_SUITE_P(
    Checks, BrokenRows,
    ::testing::Values(BadRowCase{"default below minimum", 8, {0.1, 0.2, 5000, 10}, 8},
                      BadRowCase{"default above maximum", 1, {25, 1, 24, 1}, 1},
                      BadRowCase{"empty range", 94, {0, 0, 0, 1}, 94},
                      BadRowCase{"scale below 1", 36, {10, 0, 1000, 0.5}, 36},
                      // a group's first row gives the range of all ten points
                      BadRowCase{"curve range row", 42, {1.0, 0, 0.5, 10000}, 42},
                      BadRowCase{"curve point outside group range", 45, {2.0, 0, 5, 10000}, 45},
                      BadRowCase{"time range row", 16, {1, 0, 0.5, 1}, 16}));

// Build does not check rows in plain number order. With both 7 and 13 broken the error names 13,
// so reordering the build steps changes which parameter gets reported.
TEST_F(ParameterTableTest, BuildChecksInTheFixedOrder) {
    // 13 is built right after 6, before 7..12.
    ParameterRows rows = DefaultParameterRows();
    // Row 7's shipped minimum is 0, so a default of -1 breaks it just as it breaks row 13.
    rows[7 - 1].Default = -1;
    rows[13 - 1].Default = -1;
    const auto error = table.Build(rows);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Number, 13);
}

// A second Build keeps values set since the first one instead of going back to the defaults, and
// RoundedValue turns 91.5 into 92.
TEST_F(ParameterTableTest, SecondBuildKeepsCurrentValues) {
    ASSERT_FALSE(table.Build().has_value());
    table.SetValue(10, 91.5);
    EXPECT_FALSE(table.Build().has_value());
    EXPECT_DOUBLE_EQ(table.Value(10), 91.5);
    EXPECT_EQ(table.RoundedValue(10), 92);
}

// An empty name pattern, a negative second argument or a zero third argument each give "Invalid
// Parameter". The curve kinds 3, 6 and -1 are refused with "Invalid EfficiencyType".
TEST(ParameterGroups, ChecksGiveTheFixedMessages) {
    EXPECT_FALSE(CheckCurveGroup("DE%d", 100, -10, 4).has_value());
    EXPECT_EQ(CheckCurveGroup("", 100, -10, 4)->Text(),
              "Default.New_Prm_Efficiency(): Invalid Parameter");
    EXPECT_EQ(CheckCurveGroup("DE%d", -1, -10, 4)->Text(),
              "Default.New_Prm_Efficiency(): Invalid Parameter");
    EXPECT_EQ(CheckCurveGroup("DE%d", 100, 0, 4)->Text(),
              "Default.New_Prm_Efficiency(): Invalid Parameter");
    for (const int kind : {3, 6, -1}) {
        EXPECT_EQ(CheckCurveGroup("DE%d", 100, -10, kind)->Text(),
                  "Default.New_Prm_Efficiency(): Invalid EfficiencyType")
            << kind;
    }
    // (3, 26) passes. A zero first argument gives "Invalid Parameter", and (1, 17) fails on the
    // first index.
    EXPECT_FALSE(CheckDutyCycleGroup(3, 26).has_value());
    EXPECT_EQ(CheckDutyCycleGroup(0, 16)->Text(), "Default.New_Prm_Flow(): Invalid Parameter");
    EXPECT_EQ(CheckDutyCycleGroup(1, 17)->Text(), "Default.New_Prm_Flow(): Invalid FirstIndex");
    // A default-constructed error carries no reason and prints "Unknown Error".
    EXPECT_EQ(ParameterBuildError{}.Text(), "Unknown Error");
}

// A value comes back only for a parameter that belongs to the given application type. Parameter 20
// under type 2 gives 24 and parameter 35 under type 3 gives 10, matching those rows' shipped
// defaults, while the other three pairs give nothing.
TEST(ParameterGroups, DutyCycleDefaultsPerApplicationType) {
    EXPECT_EQ(DutyCycleDefault(20, 2), 24.0);
    EXPECT_EQ(DutyCycleDefault(35, 3), 10.0);
    EXPECT_FALSE(DutyCycleDefault(36, 1).has_value());
    EXPECT_FALSE(DutyCycleDefault(15, 1).has_value());
    EXPECT_FALSE(DutyCycleDefault(16, 4).has_value());
}

// The text expected for one value, first under English separators and then with a comma decimal
// and dot grouping.
struct FormatCase {
    int number;
    double value;
    const char* english;
    const char* german;
};

class ParameterFormat : public ParameterTableTest,
                        public ::testing::WithParamInterface<FormatCase> {};

// Format rounds to the row's decimals and groups thousands. For example, row 7 with one decimal
// turns 12345.67 into "12,345.7", and after the separators switch it turns it into "12.345,7".
TEST_P(ParameterFormat, UsesDecimalsAndUserSeparators) {
    const FormatCase c = GetParam();
    ASSERT_FALSE(table.Build().has_value());
    EXPECT_EQ(table.Format(c.number, c.value), QString::fromUtf8(c.english));
    CheckSeparators(",", ".");
    EXPECT_EQ(table.Format(c.number, c.value), QString::fromUtf8(c.german));
}

// Row 1 has 0 decimals, so 23.6 becomes "24" and has no mark to swap. Row 49 pads 0.049 to four
// places as "0.0490".
INSTANTIATE_TEST_SUITE_P(Separators, ParameterFormat,
                         ::testing::Values(FormatCase{12, 3000, "3,000", "3.000"},
                                           FormatCase{4, 0.1, "0.100", "0,100"},
                                           FormatCase{49, 0.049, "0.0490", "0,0490"},
                                           FormatCase{11, 97, "97.0", "97,0"},
                                           FormatCase{1, 23.6, "24", "24"},
                                           FormatCase{7, 12345.67, "12,345.7", "12.345,7"}));

// DefaultText is fixed at Build time with the separators in force then. DefaultSettingsText always
// uses a dot and no grouping, so row 12's 3000 shows as "3.000" but is stored as "3000".
TEST_F(ParameterTableTest, DefaultTextsFollowSeparatorsOfBuildTimeButSettingsUseDots) {
    CheckSeparators(",", ".");
    ASSERT_FALSE(table.Build().has_value());
    EXPECT_EQ(table.DefaultText(12), "3.000");
    EXPECT_EQ(table.DefaultText(43), "0,7683");
    EXPECT_EQ(table.DefaultSettingsText(12), "3000");
    EXPECT_EQ(table.DefaultSettingsText(43), "0.7683");
    EXPECT_EQ(table.DefaultSettingsText(11), "97.0");
}

// Both parsers are static and return the fallback unless the whole text parses. Grouping dots are
// accepted, but trailing junk is not, and neither is a comma fraction in an integer.
TEST_F(ParameterTableTest, FieldTextsParseUnderUserSeparatorsWithFallback) {
    CheckSeparators(",", ".");
    EXPECT_DOUBLE_EQ(ParameterTable::TextAsReal("1.234,5", -1), 1234.5);
    EXPECT_DOUBLE_EQ(ParameterTable::TextAsReal("1,5x", -1), -1);
    EXPECT_EQ(ParameterTable::TextAsInteger("2.500", -1), 2500);
    EXPECT_EQ(ParameterTable::TextAsInteger("2,5", -1), -1);
}

// Clamp pulls the value into the row's range and reports whether it moved it. Row 39 caps at 3 and
// row 8 floors at 0.2.
TEST_F(ParameterTableTest, ClampReportsWhenItMovedTheValue) {
    ASSERT_FALSE(table.Build().has_value());
    const ClampResult above = table.Clamp(39, 3.5);
    EXPECT_DOUBLE_EQ(above.Value, 3.0);
    EXPECT_TRUE(above.Clamped);
    const ClampResult below = table.Clamp(8, 0.1);
    EXPECT_DOUBLE_EQ(below.Value, 0.2);
    EXPECT_TRUE(below.Clamped);
    const ClampResult inside = table.Clamp(39, 2.0);
    EXPECT_DOUBLE_EQ(inside.Value, 2.0);
    EXPECT_FALSE(inside.Clamped);
}

// A project file may hold CO2 factors up to 3.0 (3.5 is the error "CFP Ratio"); the setup
// window shows and keeps every one of them.
TEST_F(ParameterTableTest, Co2FactorsTakeEveryValueAProjectFileMayHold) {
    // Rows 38 to 41 all need the range 0..3, so 0 and 3.0 stay where they are and 3.001 is cut
    // back to 3.0.
    ASSERT_FALSE(table.Build().has_value());
    for (int n = 38; n <= 41; ++n) {
        EXPECT_FALSE(table.Clamp(n, 3.0).Clamped) << n;
        EXPECT_DOUBLE_EQ(table.Clamp(n, 3.001).Value, 3.0) << n;
        EXPECT_FALSE(table.Clamp(n, 0).Clamped) << n;
    }
}

// Kind 6 names its points from VFDE100 at point 1 down to VFDE10 at point 10. For damper kind 4,
// point 3 is DE80 and point 10 maps to parameter 51, the DE10 row.
TEST(CurveKinds, NamesValuesAndParametersByPoint) {
    const CurveKind* drive = FindCurveKind(6);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(CurveValueName(*drive, 1), "VFDE100");
    EXPECT_EQ(CurveValueName(*drive, 10), "VFDE10");
    EXPECT_EQ(CurveParameter(*drive, 7), 11);
    const CurveKind* damper = FindCurveKind(4);
    ASSERT_NE(damper, nullptr);
    EXPECT_EQ(CurveValueName(*damper, 3), "DE80");
    EXPECT_EQ(CurveParameter(*damper, 10), 51);
    EXPECT_EQ(FindCurveKind(3), nullptr);
    EXPECT_EQ(FindCurveKind(7), nullptr);
}

// Slot 0 takes the first title and slot 1 the second, each falling back to "Custom 1" or "Custom
// 2" when empty. Slots 2 to 6 have fixed names whatever the titles, and 7 gives empty text.
TEST(CurveKinds, FlowControlNames) {
    const QString t1 = QStringLiteral("Bypass");
    EXPECT_EQ(FlowControlName(0, t1, QString()), "Bypass");
    EXPECT_EQ(FlowControlName(1, t1, QString()), "Custom 2");
    EXPECT_EQ(FlowControlName(0, QString(), QString()), "Custom 1");
    EXPECT_EQ(FlowControlName(2, t1, t1), "Inlet Vane");
    EXPECT_EQ(FlowControlName(3, t1, t1), "None (Across-the-Line)");
    EXPECT_EQ(FlowControlName(4, t1, t1), "Outlet Damper");
    EXPECT_EQ(FlowControlName(5, t1, t1), "Throttling Valve");
    EXPECT_EQ(FlowControlName(6, t1, t1), "Variable Frequency Drive");
    EXPECT_EQ(FlowControlName(7, t1, t1), "");
}

} // namespace
