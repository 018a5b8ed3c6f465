/*
 * Holds the field tables and rules of the project window: the customer inputs with their lengths
 * and filters, a fixed list of bound numeric parameters, and the moves between ParameterTable and
 * EditorValues. Show formats each bound parameter into its text, and collect reads each text back,
 * rounding where the row has no decimals. checkRange clamps a field that is left to its bounds,
 * then re-reads the formatted text so value and text agree.
 */
#include "EditorFields.h"

#include "QfnUnitConversion.h"

#include <algorithm>
#include <cmath>

namespace {

// Every parameter from 1 to ParameterCount except 11 and 38..91. The static_assert below holds
// only when the filter fills all 43 slots: an unfilled last slot stays 0, and a write past the end
// fails at compile time.
constexpr auto kBoundParameters = [] {
    std::array<int, 43> numbers{};
    std::size_t i = 0;
    for (int n = 1; n <= ParameterCount; ++n) {
        if (n != 11 && (n <= 37 || n >= 92)) {
            numbers[i++] = n;
        }
    }
    return numbers;
}();
static_assert(kBoundParameters.back() == ParameterCount);

constexpr int kMotorPower = 8;
constexpr int kIncentive = 92;
constexpr int kInstallationCost = 14;

} // namespace

std::array<TextFieldInfo, 13> customerFieldInfos(const FeatureSwitches& switches) {
    using C = CustomerFields;
    // With the switch off, city, state and zip share one free-text field of 45 characters;
    // otherwise zip takes 5 digits.
    const bool zipInCityPlace = switches.IsSwitchOff(FeatureSwitch::SeparateCityZip);
    return {{
        {"ProjectName", &C::projectName, 45, KeyFilter::Text},
        {"ContactFor", &C::contact, 45, KeyFilter::Text},
        {"TitleFor", &C::title, 25, KeyFilter::Text},
        {"CompanyFor", &C::company, 45, KeyFilter::Text},
        {"AddressFor", &C::address, 45, KeyFilter::Text},
        {"CityFor", &C::city, 45, KeyFilter::Text},
        {"StateFor", &C::state, 2, KeyFilter::Text},
        {"ZipFor", &C::zip, zipInCityPlace ? 45 : 5,
         zipInCityPlace ? KeyFilter::Text : KeyFilter::Digits},
        {"CountryFor", &C::country, 45, KeyFilter::Text},
        {"AreaCodeFor", &C::areaCode, 3, KeyFilter::Digits},
        {"TelFor", &C::telephone, 25, KeyFilter::Telephone},
        {"FaxFor", &C::fax, 25, KeyFilter::Telephone},
        {"EmailFor", &C::email, 45, KeyFilter::Text},
    }};
}

QString cityLabelText(const FeatureSwitches& switches) {
    return switches.IsSwitchOff(FeatureSwitch::SeparateCityZip)
               ? QStringLiteral("City / State / Zip:")
               : QStringLiteral("City, State:");
}

std::span<const int> boundParameters() {
    return kBoundParameters;
}

bool isBoundParameter(int parameter) {
    return std::find(kBoundParameters.begin(), kBoundParameters.end(), parameter) !=
           kBoundParameters.end();
}

int fieldMaxLength(int parameter) {
    // The ten time and flow fields, from the first time to the last flow parameter, take 3
    // characters, enough for "100". Installation cost takes 7 and every other field 6.
    if (parameter >= timeParameter(1) && parameter <= flowParameter(DutyCyclePoints)) {
        return 3;
    }
    return parameter == kInstallationCost ? 7 : 6;
}

bool isUtilityParameter(int parameter) {
    return std::find(UtilityParameters.begin(), UtilityParameters.end(), parameter) !=
           UtilityParameters.end();
}

void showFields(const ParameterTable& table, EditorValues& values) {
    // Only the bound numbers are written; every other slot of fieldText keeps its text.
    for (const int n : kBoundParameters) {
        values.text(n) = table.Format(n, table.Value(n));
    }
}

double fieldValue(const ParameterTable& table, int parameter, const QString& text) {
    const double value = ParameterTable::TextAsReal(text, 0);
    // std::round rounds halves away from zero, so in a field without decimals "2.5" gives 3 and
    // "-2.5" gives -3.
    return table.Decimals(parameter) == 0 ? std::round(value) : value;
}

void collectFields(const EditorValues& values, ParameterTable& table) {
    for (const int n : kBoundParameters) {
        table.SetValue(n, fieldValue(table, n, values.text(n)));
    }
}

double fieldMaximum(const ParameterTable& table, int parameter, const RangeContext& context) {
    // When power is shown in kW, the table's hp maximum is converted so the bound compares with
    // the value as typed.
    if (parameter == kMotorPower && context.powerInKw) {
        return QfnUnitConversion::HpToKw(QfnUnitConversion::kEntryPowerKind,
                                         table.Maximum(parameter));
    }
    if (parameter == kIncentive && context.incentiveUnit == 0) {
        return IncentivePerPowerUnitMaximum;
    }
    return table.Maximum(parameter);
}

RangeCheck checkRange(const ParameterTable& table, int parameter, const QString& text,
                      const RangeContext& context) {
    RangeCheck check;
    check.value = ParameterTable::TextAsReal(text, 0);
    const double maximum = fieldMaximum(table, parameter, context);
    const double minimum = table.Minimum(parameter);
    // The maximum is tested first, so a value above it is never compared with the minimum.
    if (check.value > maximum) {
        check.value = maximum;
        check.clamped = true;
    } else if (check.value < minimum) {
        check.value = minimum;
        check.clamped = true;
    }
    check.text = table.Format(parameter, check.value);
    // From here on the field holds the value as shown, which is what collect will read.
    check.value = ParameterTable::TextAsReal(check.text, check.value);
    return check;
}
