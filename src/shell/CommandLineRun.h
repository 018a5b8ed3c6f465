#pragma once
// The window-free front end: --check, --results and --report on a project file.

#include "CommandLine.h"
#include "ReportInputs.h"

#include <QTextStream>

class ProgramCore;

// Runs a Check, Results or Report command on a started program core; returns the exit code.
// Results go to out, errors to err, one clear line each. A report has charts when charts is
// given; its files need a QGuiApplication.
int RunFileCommand(const CommandLineRequest& command, ProgramCore& core, QTextStream& out,
                   QTextStream& err, const ReportChartSourceMaker& charts = {});
