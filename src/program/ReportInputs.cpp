#include "ReportInputs.h"

#include "ProgramCore.h"

EnergyReportRunInputs reportRunInputs(ProgramCore& core, const ReportChoices& choices) {
    const ProjectReadBuffer& read = core.ReadBuffer();
    ReportProjectData data;
    data.customer = read.customer;
    data.utilityName = read.utilityName;
    return {core.Project(),         core.Parameters(),  core.Preferences(),
            core.Switches(),        std::move(data),    choices,
            core.State().mode == 1, core.SystemOrder(), {}};
}
