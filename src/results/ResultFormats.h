#pragma once
// The number formats and unit switches of the result texts. Every figure goes through the
// one number formatter with the separators of the display context, so all of them follow
// the user's decimal and thousand separators.

#include <QString>

struct DisplayContext;

// A slot written with a colour other than Unchanged also takes that font colour.
enum class SlotColour { Unchanged, Default, Red, Blue };

struct SlotText {
    QString text;
    SlotColour colour = SlotColour::Unchanged;
};

// The unit a group of energy or CO2 figures is shown in, decided once by the group's
// deciding value: the figures are divided by the divisor and followed by the text.
struct ResultUnit {
    QString text;
    double divisor = 1;
};

inline constexpr double MegaWattHourLimit = 1000;
inline constexpr double UsTonSize = 2000;
inline constexpr double MetricTonSize = 1000;

// " kWh", or " MWh" (divisor 1000) when the deciding value exceeds 1000 and the automatic
// kW / MW selection is on.
ResultUnit energyUnit(double deciding, bool automaticPowerUnit);
// A space and the weight label, or " Ton(s)" (divisor the ton size) when the deciding value
// exceeds the ton size: 1000 with metric units, else 2000.
ResultUnit co2Unit(double deciding, bool metric, const QString& weightLabel);

// Thousands separators and a fixed number of decimals (N0, N2, N3).
QString numberText(double value, int decimals, const DisplayContext& context);
// The same with the program's separators, for a text written outside a refresh.
QString numberText(double value, int decimals);
// Nf: one decimal when the value has a fractional part, else none.
QString plainNumberText(double value, const DisplayContext& context);
// Plain: Nf, followed by a space and the unit when there is one.
QString plainText(double value, const QString& unit, const DisplayContext& context);
// Plain with a prefix: the prefix and a space come first even when the prefix is empty,
// as with an empty currency symbol in money texts.
QString prefixedPlainText(const QString& prefix, double value, const QString& unit,
                          const DisplayContext& context);
// The currency symbol, a space, N0; an empty symbol leaves the text starting with the space.
QString moneyText(double value, const DisplayContext& context);
// N0 of value / divisor, then the unit text (energy figures).
QString energyText(double value, const ResultUnit& unit, const DisplayContext& context);
// N2 of value / divisor, then the unit text (CO2 figures).
QString co2Text(double value, const ResultUnit& unit, const DisplayContext& context);
// N0 and " Hrs".
QString hoursText(double value, const DisplayContext& context);
// "Never" in red for an infinite payback (no savings); "> 5 Years", "Immediately" or N3 and
// " Years" in blue.
SlotText paybackText(double years, const DisplayContext& context);
