#pragma once
// The results of a project as text, for `dovkel --results FILE`: the system calculation of
// every system and the project overview of Step 4, each caption followed by the text of its
// result slot, as a user reads them on screen ("Estimated Payback Time: 2.345 Years").

#include <QString>

struct DisplayContext;
class TQfnEnergyProjectAnalysis;

// Systems 1..SystemCount, then the project, all in the one context. A system that cannot be
// brought up to date shows "N/A", as the window does after a clear.
QString resultsText(TQfnEnergyProjectAnalysis& project, const DisplayContext& context,
                    const QString& projectName);
