#include "TQfnSetupFileSettings.h"

#include "TQfnParameterTable.h"
#include "TQfnPreferences.h"

namespace {
// Codes outside 1..highest read as 0 (euro for the currency, coal for the CO2 source).
int codeOrZero(int code, int highest) {
    return code >= 1 && code <= highest ? code : 0;
}
} // namespace

TQfnSetupFileSettings::TQfnSetupFileSettings(TQfnPreferences& preferences,
                                             TQfnParameterTable& table)
    : mPreferences(preferences), mTable(table) {}

int TQfnSetupFileSettings::Decimals(int parameter) const {
    return mTable.Decimals(parameter);
}
double TQfnSetupFileSettings::Minimum(int parameter) const {
    return mTable.Minimum(parameter);
}
double TQfnSetupFileSettings::Maximum(int parameter) const {
    return mTable.Maximum(parameter);
}
double TQfnSetupFileSettings::Value(int parameter) const {
    return mTable.Value(parameter);
}

// A value stored into a parameter is also shown in its setup field, where the setup's
// Save step collects it.
void TQfnSetupFileSettings::SetValue(int parameter, double value) {
    mTable.SetValue(parameter, value);
    if (TQfnParameterTable::IsValidNumber(parameter)) {
        mPreferences.Fields().FieldText[static_cast<std::size_t>(parameter)] =
            mTable.Format(parameter, value);
    }
}

TQfnProjectFileSettings::DriveCurve TQfnSetupFileSettings::DriveEfficiencyCurve() const {
    DriveCurve curve{};
    for (int p = 1; p <= CurvePointCount; ++p) {
        curve[static_cast<std::size_t>(p - 1)] = mPreferences.CurveValue(DriveCurveKind, p);
    }
    return curve;
}

void TQfnSetupFileSettings::SetDriveEfficiencyCurve(const DriveCurve& curve) {
    const TQfnCurveKind* kind = FindCurveKind(DriveCurveKind);
    if (kind == nullptr) {
        return;
    }
    SetValue(kind->FirstParameter, curve[0]);
    for (int p = 2; p <= CurvePointCount; ++p) {
        mPreferences.Fields().CurveText(*kind, p) =
            mTable.Format(kind->FirstParameter, curve[static_cast<std::size_t>(p - 1)]);
    }
}

int TQfnSetupFileSettings::CurrencyMode() const {
    return mCurrencyMode.value_or(mPreferences.Values().Currency);
}
void TQfnSetupFileSettings::SetCurrencyMode(int mode) {
    mCurrencyMode = mode;
}
QString TQfnSetupFileSettings::CurrencySymbol() const {
    return mCurrencySymbol.value_or(mPreferences.Values().CustomCurrency);
}
void TQfnSetupFileSettings::SetCurrencySymbol(const QString& symbol) {
    mCurrencySymbol = symbol;
}
bool TQfnSetupFileSettings::Metric() const {
    return mMetric.value_or(mPreferences.Values().Metric);
}
void TQfnSetupFileSettings::SetMetric(bool metric) {
    mMetric = metric;
}

QString TQfnSetupFileSettings::Co2Title() const {
    return mPreferences.Values().Co2Description;
}
bool TQfnSetupFileSettings::CustomSelected(int curve) const {
    return curve == 1 ? mPreferences.Values().Custom1Selected
                      : mPreferences.Values().Custom2Selected;
}
QString TQfnSetupFileSettings::CustomTitle(int curve) const {
    return curve == 1 ? mPreferences.Values().Custom1Title : mPreferences.Values().Custom2Title;
}

void TQfnSetupFileSettings::TakeFileSettings(const TQfnFileSetupValues& values) {
    TQfnSetupFields& fields = mPreferences.Fields();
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
