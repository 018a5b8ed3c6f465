#include "SetupFileSettings.h"

#include "ParameterTable.h"
#include "UserPreferences.h"

namespace {
// Codes outside 1..highest read as 0 (euro for the currency, coal for the CO2 source).
int codeOrZero(int code, int highest) {
    return code >= 1 && code <= highest ? code : 0;
}
} // namespace

SetupFileSettings::SetupFileSettings(UserPreferences& preferences, ParameterTable& table)
    : mPreferences(preferences), mTable(table) {}

int SetupFileSettings::Decimals(int parameter) const {
    return mTable.Decimals(parameter);
}
double SetupFileSettings::Minimum(int parameter) const {
    return mTable.Minimum(parameter);
}
double SetupFileSettings::Maximum(int parameter) const {
    return mTable.Maximum(parameter);
}
double SetupFileSettings::Value(int parameter) const {
    return mTable.Value(parameter);
}

// A value stored into a parameter is also shown in its setup field, where the setup's
// Save step collects it.
void SetupFileSettings::SetValue(int parameter, double value) {
    mTable.SetValue(parameter, value);
    if (ParameterTable::IsValidNumber(parameter)) {
        mPreferences.Fields().FieldText[static_cast<std::size_t>(parameter)] =
            mTable.Format(parameter, value);
    }
}

ProjectFileSettings::DriveCurve SetupFileSettings::DriveEfficiencyCurve() const {
    DriveCurve curve{};
    for (int p = 1; p <= CurvePointCount; ++p) {
        curve[static_cast<std::size_t>(p - 1)] = mPreferences.CurveValue(DriveCurveKind, p);
    }
    return curve;
}

void SetupFileSettings::SetDriveEfficiencyCurve(const DriveCurve& curve) {
    const CurveKind* kind = FindCurveKind(DriveCurveKind);
    if (kind == nullptr) {
        return;
    }
    SetValue(kind->FirstParameter, curve[0]);
    for (int p = 2; p <= CurvePointCount; ++p) {
        mPreferences.Fields().CurveText(*kind, p) =
            mTable.Format(kind->FirstParameter, curve[static_cast<std::size_t>(p - 1)]);
    }
}

int SetupFileSettings::CurrencyMode() const {
    return mCurrencyMode.value_or(mPreferences.Values().Currency);
}
void SetupFileSettings::SetCurrencyMode(int mode) {
    mCurrencyMode = mode;
}
QString SetupFileSettings::CurrencySymbol() const {
    return mCurrencySymbol.value_or(mPreferences.Values().CustomCurrency);
}
void SetupFileSettings::SetCurrencySymbol(const QString& symbol) {
    mCurrencySymbol = symbol;
}
bool SetupFileSettings::Metric() const {
    return mMetric.value_or(mPreferences.Values().Metric);
}
void SetupFileSettings::SetMetric(bool metric) {
    mMetric = metric;
}

QString SetupFileSettings::Co2Title() const {
    return mPreferences.Values().Co2Description;
}
bool SetupFileSettings::CustomSelected(int curve) const {
    return curve == 1 ? mPreferences.Values().Custom1Selected
                      : mPreferences.Values().Custom2Selected;
}
QString SetupFileSettings::CustomTitle(int curve) const {
    return curve == 1 ? mPreferences.Values().Custom1Title : mPreferences.Values().Custom2Title;
}

void SetupFileSettings::TakeFileSettings(const FileSetupValues& values) {
    SetupFields& fields = mPreferences.Fields();
    fields.Custom1Title = values.customTitle[0];
    fields.Custom2Title = values.customTitle[1];
    if (values.customSelected[0]) {
        fields.Custom1Selected = *values.customSelected[0];
    }
    if (values.customSelected[1]) {
        fields.Custom2Selected = *values.customSelected[1];
    }
    fields.PowerInKw = values.powerInKw;
    fields.Metric = values.metric;
    fields.Currency = codeOrZero(values.currencyMode, 3);
    fields.CustomCurrency = values.currencySymbol;
    if (values.co2Source) {
        fields.Co2Source = codeOrZero(*values.co2Source, 3);
    }
    if (values.co2Title) {
        fields.Co2Description = *values.co2Title;
    }
    for (int i = 0; i < Co2FactorCount; ++i) {
        if (values.co2Factor[static_cast<std::size_t>(i)]) {
            SetValue(FirstCo2FactorParameter + i, *values.co2Factor[static_cast<std::size_t>(i)]);
        }
    }
    mPreferences.Save();
}
