#pragma once
// The results as one tidy CSV table: a row per system and duty-cycle point (the system's
// yearly figures and five-year totals repeated on each), then a project row per cash-flow
// column with the project totals. Comma-separated, "." decimals, RFC 4180 quoting, UTF-8
// with a byte-order mark so spreadsheet programs read the currency sign right.

#include "ResultsTable.h"

#include <QByteArray>
#include <QString>

// A text field as written: quoted when it holds a comma, quote or line break, and with an
// apostrophe first when it starts like a formula (=, +, -, @, tab or carriage return), so a
// spreadsheet program shows it as the text it is.
QString csvTextField(const QString& text);
// A number as written: the shortest text that reads back as the same double, "." decimals.
QString csvNumberField(double number);

// The whole file, byte-order mark first, lines ending in CR LF.
QByteArray resultsCsv(const ResultsTable& table);
// Writes it to path through a temporary file in the same folder that replaces path only when
// complete.
ResultsFileResult writeResultsCsv(const ResultsTable& table, const QString& path);
