#include "QfnReportInputs.h"

#include "TQfnProgramCore.h"

EnergyReportRunInputs reportRunInputs(TQfnProgramCore& core, const ReportChoices& choices) {
    const TQfnProjectReadBuffer& read = core.ReadBuffer();
    ReportProjectData data;
    data.customer = read.customer;
    data.utilityName = read.utilityName;
    return {core.Project(),
            core.Parameters(),
            core.Preferences(),
            core.Switches(),
            std::move(data),
            choices,
            core.State().mode == 1,
            core.SystemOrder(),
            QString(),
            {}};
}
