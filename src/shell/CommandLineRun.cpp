#include "CommandLineRun.h"

#include "DisplayContext.h"
#include "EnergyReportRun.h"
#include "FeatureSwitches.h"
#include "ProgramCore.h"
#include "ReportCommand.h"
#include "ResultsCsv.h"
#include "ResultsJson.h"
#include "ResultsText.h"
#include "ResultsWorkbook.h"
#include "SystemsTreeController.h"

#include <QFileInfo>
#include <QIODevice>

#include <optional>

namespace {

// The reader's messages, as the command line prints them.
class PrintedMessages : public ProjectFileMessages {
public:
    explicit PrintedMessages(QTextStream& err) : mErr(err) {}
    void ShowError(const QString& text) override { print(text); }
    void ShowConfirmation(const QString& text) override { print(text); }
    bool Printed() const { return mPrinted; }

private:
    void print(const QString& text) {
        mErr << text << Qt::endl;
        mPrinted = true;
    }
    QTextStream& mErr;
    bool mPrinted = false;
};

QString silentFailureText(SilentFailure failure) {
    switch (failure) {
    case SilentFailure::TooManySystems:
        return QStringLiteral("the project holds more than 250 systems");
    case SilentFailure::UnknownLayout:
        return QStringLiteral("the file's layout is not recognised as a project file");
    case SilentFailure::SystemSettingsRejected:
        return QStringLiteral(
            "a system has an application or flow control the program does not know");
    case SilentFailure::None:
        break;
    }
    return QStringLiteral("the file could not be read");
}

// The report of the project just read to the command's output; nothing else is written.
int writeReport(const CommandLineRequest& command, ProgramCore& core, QTextStream& err,
                const ReportChartSourceMaker& charts) {
    const auto fail = [&err](const QString& why) {
        err << "dovkel: " << why << Qt::endl;
        return 1;
    };
    // The same refusal as the window's report commands.
    if (const QString refusal = reportRefusal(true, core.State().systemCount); !refusal.isEmpty()) {
        return fail(refusal);
    }
    ReportChoices choices = command.reportChoices;
    if (core.Switches().IsSwitchOff(FeatureSwitch::DutyCycle)) {
        choices.charts[DutyCycleChartPage - 1] = false;
    }
    EnergyReportRunInputs inputs = reportRunInputs(core, choices);
    inputs.exportFormat = command.reportFormat;
    const QDate date = QDate::currentDate();
    // A full PDF report is painted while it is prepared, which needs its page count first:
    // the pages without their charts, which takes little. A summary is one page.
    std::optional<int> pageCount;
    QString title;
    if (command.reportFormat == ReportFormat::Pdf && choices.fullReport) {
        EnergyReportRun count(inputs);
        const PreparedEnergyReport plan = prepareEnergyReport(count, date);
        if (!plan.report) {
            return fail(QStringLiteral("the report could not be prepared: %1").arg(plan.error));
        }
        pageCount = static_cast<int>(plan.report->pages.size());
        title = plan.report->name;
    }
    if (charts) {
        inputs.makeCharts =
            charts(core.Project(), displayContext(core.Preferences(), core.Switches()),
                   core.ReadBuffer().customer.projectName);
    }
    EnergyReportRun run(std::move(inputs));
    std::optional<ReportPdfStream> stream;
    if (pageCount) {
        stream.emplace(command.reportOutput, title);
        run.setPageDone([&stream](const PreparedPage& page, int) { stream->addPage(page); });
    }
    const PreparedEnergyReport prepared = prepareEnergyReport(run, date, pageCount);
    if (!prepared.report) {
        return fail(QStringLiteral("the report could not be prepared: %1").arg(prepared.error));
    }
    const QFileInfo project(command.file);
    const int pages = static_cast<int>(prepared.report->pages.size());
    for (const QString& file :
         reportExportFiles(command.reportFormat, command.reportOutput, pages)) {
        if (QFileInfo(file) == project) {
            return fail(QStringLiteral("%1: the report would replace the project file").arg(file));
        }
    }
    // The streamed pages carry the count counted; a report that came out otherwise is
    // written whole.
    if (stream && pages != *pageCount) {
        stream.reset();
    }
    const ReportExportResult result =
        stream ? stream->finish()
               : exportReport(*prepared.report, command.reportFormat, command.reportOutput);
    if (!result.ok) {
        return fail(result.error);
    }
    return 0;
}

} // namespace

int RunFileCommand(const CommandLineRequest& command, ProgramCore& core, QTextStream& out,
                   QTextStream& err, const ReportChartSourceMaker& charts) {
    if (const QString problem = ProjectFileProblem(command.file); !problem.isEmpty()) {
        err << "dovkel: " << problem << Qt::endl;
        return 1;
    }
    PrintedMessages messages(err);
    SilentFailure failure = SilentFailure::None;
    const auto failed = [&] {
        if (!messages.Printed()) {
            err << "dovkel: " << command.file << ": " << silentFailureText(failure) << Qt::endl;
        }
        return 1;
    };
    if (command.kind == CommandLineRequest::Kind::Check) {
        if (!core.CheckFile(command.file, messages, &failure)) {
            return failed();
        }
        out << "OK" << Qt::endl;
        return 0;
    }
    // The window checks before it loads so a bad file leaves the open project alone; here
    // nothing is open, and check and load agree on every file (the reader's fuzzer holds
    // them to it), so one read does.
    if (!core.LoadFile(command.file, messages, &failure)) {
        return failed();
    }
    // Reports and workbooks list the systems as the project window's tree does.
    core.SetSystemOrder(SystemsTreeController::openedProjectOrder(
        {core.Project(), core.State().systemCount, core.Preferences(), core.Switches()},
        core.State().mode == 1));
    if (command.kind == CommandLineRequest::Kind::Report) {
        return writeReport(command, core, err, charts);
    }
    const DisplayContext context = displayContext(core.Preferences(), core.Switches());
    const QString& projectName = core.ReadBuffer().customer.projectName;
    if (!command.xlsxFile.isEmpty() || !command.csvFile.isEmpty()) {
        const ResultsTable table =
            resultsTable(core.Project(), core.ReadBuffer(), context, core.SystemOrder());
        const auto written = [&err](const ResultsFileResult& result) {
            if (!result.ok) {
                err << "dovkel: " << result.error << Qt::endl;
            }
            return result.ok;
        };
        if (!command.xlsxFile.isEmpty() &&
            !written(writeResultsWorkbook(table, command.xlsxFile))) {
            return 1;
        }
        if (!command.csvFile.isEmpty() && !written(writeResultsCsv(table, command.csvFile))) {
            return 1;
        }
        if (!command.json) {
            return 0;
        }
    }
    if (command.json) {
        // Bytes straight to the output file when there is one: a long result is neither
        // held whole nor converted to UTF-16 and back.
        out.flush();
        QIODevice* device = out.device();
        writeResultsJson(core.Project(), projectName, context, [&](std::string_view text) {
            if (device != nullptr) {
                device->write(text.data(), static_cast<qint64>(text.size()));
            } else {
                out << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            }
        });
    } else {
        out << resultsText(core.Project(), context, projectName);
    }
    out.flush();
    return 0;
}
