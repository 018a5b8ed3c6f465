#include "ResultFormats.h"

#include "DisplayContext.h"
#include "QfnShared.h"

#include <cmath>

ResultUnit energyUnit(double deciding, bool automaticPowerUnit) {
    if (automaticPowerUnit && deciding > MegaWattHourLimit) {
        return {QStringLiteral(" MWh"), MegaWattHourLimit};
    }
    return {QStringLiteral(" kWh"), 1};
}

ResultUnit co2Unit(double deciding, bool metric, const QString& weightLabel) {
    const double tonSize = metric ? MetricTonSize : UsTonSize;
    if (deciding > tonSize) {
        return {QStringLiteral(" Ton(s)"), tonSize};
    }
    return {QLatin1Char(' ') + weightLabel, 1};
}

QString numberText(double value, int decimals, const DisplayContext& context) {
    return formatNumberWith(value, decimals, context.decimalSeparator, context.thousandSeparator);
}

QString numberText(double value, int decimals) {
    return FormatNumber(0, decimals, 0, value);
}

QString plainNumberText(double value, const DisplayContext& context) {
    return numberText(value, std::trunc(value) != value ? 1 : 0, context);
}

QString plainText(double value, const QString& unit, const DisplayContext& context) {
    const QString number = plainNumberText(value, context);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString prefixedPlainText(const QString& prefix, double value, const QString& unit,
                          const DisplayContext& context) {
    return prefix + QLatin1Char(' ') + plainText(value, unit, context);
}

QString moneyText(double value, const DisplayContext& context) {
    return context.currencySymbol + QLatin1Char(' ') + numberText(value, 0, context);
}

QString energyText(double value, const ResultUnit& unit, const DisplayContext& context) {
    return numberText(value / unit.divisor, 0, context) + unit.text;
}

QString co2Text(double value, const ResultUnit& unit, const DisplayContext& context) {
    return numberText(value / unit.divisor, 2, context) + unit.text;
}

QString hoursText(double value, const DisplayContext& context) {
    return numberText(value, 0, context) + QStringLiteral(" Hrs");
}

SlotText paybackText(double years, const DisplayContext& context) {
    if (std::isinf(years)) {
        return {QStringLiteral("Never"), SlotColour::Red};
    }
    if (years > 5) {
        return {QStringLiteral("> 5 Years"), SlotColour::Blue};
    }
    if (years == 0) {
        return {QStringLiteral("Immediately"), SlotColour::Blue};
    }
    return {numberText(years, 3, context) + QStringLiteral(" Years"), SlotColour::Blue};
}
