#pragma once
// What the result texts, the charts and the report of one refresh are shown with: the
// setup's currency, units, kW / MW choice, custom curve titles and CO2 source, the feature
// switches and the number separators. Taken once per refresh and handed down, so no text
// reaches back into the setup or the program-wide values while it is written.

#include "FeatureSwitches.h"

#include <QString>

class UserPreferences;

struct DisplayContext {
    QString currencySymbol; // "$", the euro or pound sign, or the user's (at most 3 characters)
    QString powerUnit;      // "HP" or "kW"
    QString weightLabel;    // "Lbs" or "Kg"
    QString headUnit;       // "ft.wg." or "kPa"
    bool metric = false;
    bool automaticPowerUnit = false; // energy above 1000 kWh shown in MWh
    QString co2SourceName;           // "Coal", ..., or the user's description
    QString custom1Title;            // names of the two user-defined control curves
    QString custom2Title;
    QString decimalSeparator;
    QString thousandSeparator;
    const FeatureSwitches* switches = nullptr;
};

// The context of the setup in force, the switches and the program's number separators.
DisplayContext displayContext(const UserPreferences& preferences,
                              const FeatureSwitches& switches = ProgramSwitches());

// "Carbon Dioxide (CO2) savings estimation ... from Coal at 0.705 of CO2/Lbs" for the CO2
// factor in use.
QString carbonLine(const DisplayContext& context, double co2Factor);
