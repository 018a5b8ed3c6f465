#pragma once
// The four report operations of Step 5. The project window only starts them, with the report
// choices the user has made; the report itself (variables, template, engine, e-mail) lives
// behind this port.

#include "ReportChoices.h"

#include <functional>

class ReportPort {
public:
    virtual ~ReportPort() = default;
    virtual void ViewReport(const ReportChoices& choices) = 0;
    virtual void PrintReport(const ReportChoices& choices) = 0;
    // format: the position of the chosen item of the export format list.
    virtual void ExportReport(int format, const ReportChoices& choices) = 0;
    virtual void EmailReport(const ReportChoices& choices) = 0;
    // Told each system a report moves to while it is prepared (the project window follows
    // it); an empty function stops telling. A port without report runs of its own ignores it.
    virtual void setSystemShown(std::function<void(int systemIndex)> shown) { (void)shown; }
};
