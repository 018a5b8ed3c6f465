#pragma once
// The results as an XLSX workbook: a sheet "Project" (customer, utility, the settings that
// shaped the numbers, project totals and five-year cash flow), then a sheet per system in the
// table's order (inputs, duty-cycle points, cash flow, savings, CO2 and payback). Numbers are
// number cells with formats showing the currency symbol, thousands separators and display
// decimals; texts are always text cells, never formulas.

#include "ResultsTable.h"

#include <QSet>
#include <QString>
#include <QStringList>

inline constexpr int MaxSheetNameLength = 31;

// A sheet name spreadsheet programs accept, made from wanted: the characters []:*?/\ and
// control characters become "_", apostrophes at either end are dropped, at most 31
// characters, and unlike every name in taken (compared as the programs do, ignoring case):
// a clash gets " (2)", " (3)" ... with the name cut to make room. The name is added to taken.
QString safeSheetName(const QString& wanted, QSet<QString>& taken);
// The sheet names of the workbook of table, in order.
QStringList resultsSheetNames(const ResultsTable& table);

// Writes the workbook to path through a temporary file in the same folder, which replaces
// path only when the workbook is complete.
ResultsFileResult writeResultsWorkbook(const ResultsTable& table, const QString& path);
