// The inputs of the project window as values: which keys and pastes each field takes, how
// numbers move between the fields and the parameter table, the range check with its
// special maxima.

#include "EditorFields.h"
#include "EditorTestSupport.h"
#include "KeyFilters.h"

using namespace editortest;

namespace {

// Each filter kind accepts its own keys. Number takes digits, the minus sign and both English
// separators. Text refuses only "=", "[" and "]". List takes those three but refuses Backspace.
// Digits takes digits only. Telephone adds the minus sign but not "+", "(" or a space.
TEST(KeyFilters, EachFieldKindTakesItsOwnKeys) {
    const ScopedSeparators english;
    struct Case {
        KeyFilter filter;
        QString accepted;
        QString refused;
    };
    // Backspace is turned into a one-character string so that it can be appended to the
    // accepted-key strings and tested like any other key.
    const QString backspace(Backspace);
    const Case cases[] = {
        {KeyFilter::Number, "0123456789-.," + backspace, "aZe+ %="},
        {KeyFilter::Text, "aZ 0-.,/@#%" + backspace, "=[]"},
        {KeyFilter::List, "aZ0 =[]", backspace},
        {KeyFilter::Digits, "0123456789" + backspace, "-.,a ("},
        {KeyFilter::Telephone, "0123456789-" + backspace, ".,a (+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        for (const QChar key : c.accepted) {
            EXPECT_TRUE(keyAccepted(c.filter, key)) << QString(key).toStdString();
        }
        for (const QChar key : c.refused) {
            EXPECT_FALSE(keyAccepted(c.filter, key)) << QString(key).toStdString();
        }
    }
}

// The number keys follow the user's separators, whatever they are.
TEST(KeyFilters, NumberKeysFollowTheUsersSeparators) {
    // The decimal separator here is "." and the group separator is an apostrophe. A comma is then
    // refused, and the kept keys list the digits, the minus sign, the decimal separator and the
    // group separator, in that order.
    const ScopedSeparators swiss(QStringLiteral("."), QStringLiteral("'"));
    EXPECT_TRUE(keyAccepted(KeyFilter::Number, QLatin1Char('\'')));
    EXPECT_TRUE(keyAccepted(KeyFilter::Number, QLatin1Char('.')));
    EXPECT_FALSE(keyAccepted(KeyFilter::Number, QLatin1Char(',')));
    EXPECT_EQ(keptKeys(KeyFilter::Number), "0123456789-.'");
}

TEST(KeyFilters, APasteObeysTheSameRuleAsTyping) {
    const ScopedSeparators english;
    struct Case {
        KeyFilter filter;
        const char* pasted;
        const char* result;
    };
    // A Number paste is all or nothing: text that is not wholly a number after trimming becomes
    // "0", so "12abc" gives "0" rather than "12". Text drops "[", "]" and "=", which leaves the
    // two spaces around the removed "=". Digits keeps only digits, Telephone keeps digits and
    // minus signs, and List keeps the paste unchanged.
    const Case cases[] = {
        {KeyFilter::Number, "1,234.5", "1,234.5"},
        {KeyFilter::Number, " 42 ", "42"},
        {KeyFilter::Number, "abc", "0"},
        {KeyFilter::Number, "12abc", "0"},
        {KeyFilter::Number, "", "0"},
        {KeyFilter::Text, "Plant [North] = 2", "Plant North  2"},
        {KeyFilter::Digits, "(555) 12-34", "5551234"},
        {KeyFilter::Telephone, "(555) 12-34", "55512-34"},
        {KeyFilter::List, "Pump", "Pump"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pastedText(c.filter, QString::fromUtf8(c.pasted)), c.result) << c.pasted;
    }
}

class FieldsTest : public ::testing::Test {
protected:
    // Every test in this fixture starts from a freshly built parameter table, with English
    // separators in place for the whole test.
    FieldsTest() { EXPECT_FALSE(table.Build().has_value()); }
    ScopedSeparators english;
    ParameterTable table;
};

// Each bound parameter is shown with its own number of decimals and with grouping. Parameter 12
// has none, so it shows "1,234,567". Parameter 4 has three, so 0.1 shows as "0.100". Parameter 8
// has one, so 1500.25 rounds to "1,500.3". Parameters 11 and 50 are not bound, so their texts stay
// empty.
TEST_F(FieldsTest, ShowFormatsEveryBoundFieldWithItsDecimalsAndSeparators) {
    table.SetValue(12, 1234567);
    table.SetValue(4, 0.1);
    table.SetValue(8, 1500.25);
    EditorValues values;
    showFields(table, values);
    EXPECT_EQ(values.text(12), "1,234,567");
    EXPECT_EQ(values.text(4), "0.100");
    EXPECT_EQ(values.text(8), "1,500.3");
    EXPECT_EQ(values.text(1), "24");
    EXPECT_EQ(values.text(26), "100");
    EXPECT_EQ(values.text(97), "0");
    EXPECT_TRUE(values.text(11).isEmpty()) << "the drive efficiency is the setup's";
    EXPECT_TRUE(values.text(50).isEmpty()) << "curve points are the setup's";
}

// Collecting only parses the texts. "12,345.6" is rounded to 12346 because parameter 12 has no
// decimals, 1234.56 passes above the maximum, and "abc" reads as 0. Fields whose texts were not
// replaced keep the values showFields put there.
TEST_F(FieldsTest, CollectReadsTheTextsWithoutRangeCheck) {
    EditorValues values;
    showFields(table, values);
    values.text(12) = "12,345.6"; // no decimals: rounded
    values.text(4) = "1,234.56";  // above the maximum: kept, the exit check bounds it
    values.text(8) = "abc";       // no number: 0
    values.text(16) = "-3";
    collectFields(values, table);
    EXPECT_EQ(table.Value(12), 12346);
    EXPECT_DOUBLE_EQ(table.Value(4), 1234.56);
    EXPECT_EQ(table.Value(8), 0);
    EXPECT_EQ(table.Value(16), -3);
    EXPECT_EQ(table.Value(1), 24) << "untouched fields keep their values";
}

TEST_F(FieldsTest, CollectUnderCommaDecimals) {
    const ScopedSeparators german(QStringLiteral(","), QStringLiteral("."));
    EditorValues values;
    showFields(table, values);
    EXPECT_EQ(values.text(4), "0,100");
    // With "," as the decimal separator and "." as the group separator, "12.345,6" is read as
    // 12345.6.
    values.text(7) = "12.345,6";
    collectFields(values, table);
    EXPECT_DOUBLE_EQ(table.Value(7), 12345.6);
}

TEST_F(FieldsTest, RangeCheckBringsAValueToTheNearestBound) {
    struct Case {
        int parameter;
        const char* text;
        RangeContext context;
        const char* checked;
        bool clamped;
    };
    // The hp and kw contexts differ only in the power-unit flag; perSystem sets the second member
    // to 1. Parameter 92 uses that member to choose its maximum.
    const RangeContext hp{false, 0};
    const RangeContext kw{true, 0};
    const RangeContext perSystem{false, 1};
    // Parameter 8 is bounded to 0.2–5,000 in hp and to 3,730 in kW, which is 5000 × 0.746.
    // Parameter 92 allows up to 250 in the hp context and up to 9,999 in perSystem. Parameter 1
    // runs from 1 to 24. Parameter 36 has a minimum of 0 and parameter 93 a maximum of 1.
    // Parameters 4 and 26 show that rounding to the field's decimals does not count as clamping.
    const Case cases[] = {
        {8, "6000", hp, "5,000.0", true},
        {8, "5,000", hp, "5,000.0", false},
        {8, "6000", kw, "3,730.0", true}, // 5000 hp in kW
        {8, "3000", kw, "3,000.0", false},
        {8, "0.1", hp, "0.2", true},
        {92, "300", hp, "250.0", true}, // per power unit
        {92, "300", perSystem, "300.0", false},
        {92, "10000", perSystem, "9,999.0", true},
        {1, "25", hp, "24", true},
        {1, "abc", hp, "1", true}, // no number reads as 0, below the minimum
        {36, "-5", hp, "0.0", true},
        {4, "0.1234", hp, "0.123", false},
        {26, "55.4", hp, "55", false},
        {93, "2", hp, "1.0", true},
        {37, "8760", hp, "8,760", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parameter << " " << c.text);
        const RangeCheck check = checkRange(table, c.parameter, c.text, c.context);
        EXPECT_EQ(check.text, c.checked);
        EXPECT_EQ(check.clamped, c.clamped);
        // The returned value is always the returned text read back as a number, so the number and
        // the text shown to the user cannot disagree.
        EXPECT_DOUBLE_EQ(check.value, ParameterTable::TextAsReal(check.text, -1));
    }
}

TEST(CustomerFieldInfos, OneCityFieldWhenCityStateAndZipShareIt) {
    // The SeparateCityZip switch puts city, state and zip into one field. That field is then
    // labelled for all three and takes 45 characters of any text. With the full switches it is a
    // five-digit field.
    const FeatureSwitches joined = quietSwitches(FeatureSwitches{FeatureSwitch::SeparateCityZip});
    EXPECT_EQ(cityLabelText(joined), "City / State / Zip:");
    EXPECT_EQ(cityLabelText(fullSwitches()), "City, State:");

    // Finds the field whose object name is ZipFor. If no field has that name it returns a
    // default-constructed info, and the expectations then fail instead of crashing.
    const auto zip = [](const FeatureSwitches& s) {
        for (const TextFieldInfo& f : customerFieldInfos(s)) {
            if (QLatin1String(f.objectName) == QLatin1String("ZipFor")) {
                return f;
            }
        }
        return TextFieldInfo{};
    };
    EXPECT_EQ(zip(joined).maxLength, 45);
    EXPECT_EQ(zip(joined).filter, KeyFilter::Text);
    EXPECT_EQ(zip(fullSwitches()).maxLength, 5);
    EXPECT_EQ(zip(fullSwitches()).filter, KeyFilter::Digits);
}

} // namespace
