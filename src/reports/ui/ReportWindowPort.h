#pragma once
// The report operations of Step 5 with their windows: view in the print preview, print
// through the print dialog, export to a file and e-mail as a PDF. Each runs the report
// command: the refusals, a report run over the open project with a progress window that
// can be cancelled, the mode's action, and the mode's error text when it fails.

#include "EmailReport.h"
#include "EnergyReportRun.h"
#include "ReportCommand.h"
#include "ReportPort.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct DisplayContext;
class MailSender;
class QPrintDialog;
class QPrintPreviewDialog;
class QProgressDialog;
class QWidget;
class MessageService;

// The charts of a run: the system's charts rebuilt, painted by the chart painter when their
// pages are painted, laid out at the size of the program's chart pictures.
ReportChartSource reportChartSource(TQfnEnergyProjectAnalysis& project,
                                    const DisplayContext& context, const QString& projectName);

// What the port needs of the open project; the program supplies it from its core.
struct ReportProjectSource {
    std::function<bool()> projectActive;
    std::function<int()> systemCount;
    std::function<QString()> projectPath;   // empty for a project never saved
    std::function<QString()> customerEmail; // EmailFor
    // The model's part of a run's inputs; the port adds the chart source and the export
    // format.
    std::function<EnergyReportRunInputs(const ReportChoices&)> runInputs;
};

class ProgramCore;
// The open project of the program core.
ReportProjectSource reportProjectSource(ProgramCore& core);

class ReportWindowPort : public ReportPort {
public:
    ReportWindowPort(ReportProjectSource project, MessageService& messages,
                     std::unique_ptr<MailSender> sender, QWidget* parent = nullptr);
    ~ReportWindowPort() override;

    void ViewReport(const ReportChoices& choices) override;
    void PrintReport(const ReportChoices& choices) override;
    void ExportReport(int format, const ReportChoices& choices) override;
    void EmailReport(const ReportChoices& choices) override;
    void setSystemShown(std::function<void(int systemIndex)> shown) override;

    TEmailReport& EmailWindow();

    // The dialogs, replaceable so that tests never block.
    // Shows the preview of the report (modal).
    std::function<void(QPrintPreviewDialog&, const PreparedReport&)> showPreview;
    // True when the user chose to print.
    std::function<bool(QPrintDialog&)> askPrinter;
    // The file to export to, proposed path first; empty when the user cancelled.
    std::function<QString(const QString& proposedPath, const QString& filter)> chooseExportPath;
    // Runs the e-mail window (modal).
    std::function<void(TEmailReport&)> showEmailWindow;
    // Opens an exported document in the user's program for it.
    std::function<void(const QString& path)> openDocument;
    // Told of each progress window as it is made.
    std::function<void(QProgressDialog&)> progressShown;

    std::function<QDate()> today;

private:
    // The report command around one mode's action: refusals, the application title noted
    // and restored, and any error shown with the mode's text.
    void command(ReportMode mode, const std::function<void()>& action);
    // The report prepared with a progress window that can cancel it.
    PreparedEnergyReport prepare(const ReportChoices& choices,
                                 std::optional<ReportFormat> exportFormat);
    // The same; a failure shown with the mode's text.
    std::optional<PreparedReport> prepareOrTell(const ReportChoices& choices, ReportMode mode,
                                                std::optional<ReportFormat> exportFormat);
    void preview(const PreparedReport& report);
    void print(const PreparedReport& report);
    void exportTo(const ExportFormatEntry& format, const ReportChoices& choices);
    // The e-mail attachment: the PDF of the report in the temporary folder.
    TEmailReport::Attachment buildAttachment(const ReportChoices& choices);
    void showError(ReportMode mode, const QString& detail);
    QWidget* dialogParent() const;

    ReportProjectSource mProject;
    MessageService& mMessages;
    std::unique_ptr<MailSender> mSender;
    QWidget* mParent;
    QString mExportFolder;
    bool mRunning = false;
    std::unique_ptr<TEmailReport> mEmail;
    std::function<void(int)> mSystemShown;
};
