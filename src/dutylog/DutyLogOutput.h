#pragma once
// An analysed log in words: the summary the import window shows, and the text and JSON the
// command line prints.

#include "DutyLog.h"

#include <QString>
#include <QStringList>

#include <string>

// Readings read and skipped (with the first bad line), running, off and gap hours, first
// and last time, hours per year: one line each.
QStringList dutyLogSummary(const DutyLog& log, const DutyLogAnalysis& analysis);
// The ten rows as a table, then the summary.
QString dutyLogText(const DutyLog& log, const DutyLogAnalysis& analysis);
// {"rows":[{"flow":100,"time":N}, ...], "hours_per_year":H, "samples":n, "skipped":k,
// "first_bad_line":L or null, "running_hours":r, "off_hours":o, "gap_hours":g,
// "first":"2026-03-01T00:15:00", "last":...}
std::string dutyLogJson(const DutyLog& log, const DutyLogAnalysis& analysis);
