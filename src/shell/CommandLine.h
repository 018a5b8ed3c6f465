#pragma once
// What the program was asked to do on its command line. Options select the
// window-free front end; anything else names a project file to open at start.

#include "DutyLogCommand.h"
#include "ReportChoices.h"
#include "ReportExport.h"

#include <QString>
#include <QStringList>

struct CommandLineRequest {
    enum class Kind { Gui, Help, Version, Check, Results, Report, DutyCycle, Invalid };
    Kind kind = Kind::Gui;
    QString file; // the project file of --check / --results, or the start-up file
    bool json = false;
    QString xlsxFile; // --results with --xlsx: the workbook to write
    QString csvFile;  // --results with --csv: the CSV file to write
    QString error;    // for Invalid: one line for the user
    // --report: the file to write, its format (--format, else the output's extension) and
    // what the report holds.
    QString reportOutput;
    ReportFormat reportFormat = ReportFormat::Pdf;
    ReportChoices reportChoices;
    DutyLogRequest dutyLog; // --duty-cycle LOG and its choices
};

// args without the program name.
CommandLineRequest ParseCommandLine(const QStringList& args);
QString CommandLineUsage();

// Why path cannot be read as a project file ("" when it can be tried): missing,
// a folder, unreadable, or binary data. Checked before the reader sees the file so
// the user gets one clear line instead of a parse error on line 1.
QString ProjectFileProblem(const QString& path);
