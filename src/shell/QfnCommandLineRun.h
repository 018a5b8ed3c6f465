#pragma once
// The window-free front end: --check, --results and --report on a project file.

#include "QfnCommandLine.h"
#include "QfnReportInputs.h"

#include <QTextStream>

class TQfnProgramCore;

// Runs a Check, Results or Report command on a started program core; returns the exit code.
// Results go to out, errors to err, one clear line each. A report has chart pictures when
// charts is given (it needs a QApplication); its files need a QGuiApplication.
int RunFileCommand(const TQfnCommand& command, TQfnProgramCore& core, QTextStream& out,
                   QTextStream& err, const ReportChartWriterMaker& charts = {});
