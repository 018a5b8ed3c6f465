#pragma once
// The results of a project as text, for `dovkel --results FILE`: the system calculation of
// every system and the project overview of Step 4, each caption followed by the text of its
// result slot, as a user reads them on screen ("Estimated Payback Time: 2.345 Years").

#include "QfnEnergyFeatures.h"

#include <QString>

class TQfnEnergyProjectAnalysis;
class TQfnPreferences;

// Systems 1..SystemCount, then the project. Numbers follow the separators the number
// formatter has been given (CheckSeparators). A system that cannot be brought up to date
// shows "N/A", as the window does after a clear.
QString resultsText(TQfnEnergyProjectAnalysis& project, const TQfnPreferences& preferences,
                    const QString& projectName,
                    const TQfnFeatureSwitches& switches = ProgramSwitches());
