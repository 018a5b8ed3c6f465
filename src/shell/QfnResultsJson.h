#pragma once
// The results of an opened project as JSON, for scripts: every system of the project
// and the project totals, with full-precision numbers. Paybacks of +infinity are the
// text "Never", as users read them.

#include "QfnEnergyFeatures.h"

#include <QJsonObject>
#include <QString>

#include <array>

class TQfnEnergyProjectAnalysis;

struct TQfnResultsContext {
    QString projectName;
    // Titles of the two user-defined control curves, as the setup names them.
    std::array<QString, 2> customTitles{QStringLiteral("Custom 1"), QStringLiteral("Custom 2")};
    const TQfnFeatureSwitches* switches = &ProgramSwitches();
};

QJsonObject ResultsJson(const TQfnEnergyProjectAnalysis& project,
                        const TQfnResultsContext& context);
