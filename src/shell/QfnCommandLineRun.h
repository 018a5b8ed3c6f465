#pragma once
// The window-free front end: --check and --results on a project file.

#include "QfnCommandLine.h"

#include <QTextStream>

class TQfnProgramCore;

// Runs a Check or Results command on a started program core; returns the exit code.
// Results go to out, errors to err, one clear line each.
int RunFileCommand(const TQfnCommand& command, TQfnProgramCore& core, QTextStream& out,
                   QTextStream& err);
