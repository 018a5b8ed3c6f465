#include "DisplayContext.h"

#include "QfnShared.h"
#include "UserPreferences.h"

DisplayContext displayContext(const UserPreferences& preferences, const FeatureSwitches& switches) {
    const PreferenceValues& values = preferences.Values();
    DisplayContext c;
    c.currencySymbol = preferences.CurrencySymbol();
    c.powerUnit = preferences.PowerUnitText();
    c.weightLabel = preferences.WeightLabel();
    c.headUnit = preferences.HeadUnit();
    c.metric = values.Metric;
    c.automaticPowerUnit = values.L4;
    c.co2SourceName = preferences.Co2SourceName();
    c.custom1Title = values.Custom1Title;
    c.custom2Title = values.Custom2Title;
    c.decimalSeparator = decimalSeparator();
    c.thousandSeparator = thousandSeparator();
    c.switches = &switches;
    return c;
}

QString carbonLine(const DisplayContext& context, double co2Factor) {
    return QStringLiteral(
               "Carbon Dioxide (CO2) savings estimation based on electricity produced from ") +
           context.co2SourceName + QStringLiteral(" at ") +
           formatNumberWith(co2Factor, 3, context.decimalSeparator, context.thousandSeparator) +
           QStringLiteral(" of CO2/") + context.weightLabel;
}
