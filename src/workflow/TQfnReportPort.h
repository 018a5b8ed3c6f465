#pragma once
// The four report operations of Step 5. The project window only starts them; the report
// itself (variables, template, engine, e-mail) lives behind this port.

class TQfnReportPort {
public:
    virtual ~TQfnReportPort() = default;
    virtual void ViewReport() = 0;
    virtual void PrintReport() = 0;
    // format: the position of the chosen item of the export format list.
    virtual void ExportReport(int format) = 0;
    virtual void EmailReport() = 0;
};
