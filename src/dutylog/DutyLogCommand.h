#pragma once
// dovkel --duty-cycle LOG: the ten rows and the summary of a log, as text or JSON.

#include "DutyLog.h"

#include <QString>
#include <QTextStream>

struct DutyLogRequest {
    QString path;
    DutyLogColumns columns;
    DutyLogChoices choices;
    bool json = false;
};

// Returns the exit code; a log that cannot be used is one line on err.
int runDutyLogCommand(const DutyLogRequest& request, QTextStream& out, QTextStream& err);
