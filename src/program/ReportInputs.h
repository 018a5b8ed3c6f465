#pragma once
// The report of the program core's open project: the inputs of a report run as the project
// window leaves them (its values handed to the read buffer and the project before a report
// starts), shared by the program's report operations and the command line's --report.

#include "EnergyReportRun.h"

#include <functional>

class ProgramCore;

// The model's part of the inputs: no chart source yet.
EnergyReportRunInputs reportRunInputs(ProgramCore& core, const ReportChoices& choices);

// Makes the chart source of a run; the program's entry point supplies it.
using ReportChartSourceMaker = std::function<ReportChartSource(
    TQfnEnergyProjectAnalysis& project, const DisplayContext& context, const QString& projectName)>;
