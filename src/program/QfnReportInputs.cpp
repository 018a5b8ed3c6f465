#include "QfnReportInputs.h"

#include "TQfnProgramCore.h"

EnergyReportRunInputs reportRunInputs(TQfnProgramCore& core, const ReportChoices& choices) {
    const TQfnProjectReadBuffer& read = core.ReadBuffer();
    ReportProjectData data;
    data.customer = {read.projectName, read.contact, read.title, read.company, read.address,
                     read.city,        read.state,   read.zip,   read.country, read.areaCode,
                     read.telephone,   read.fax,     read.email};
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
