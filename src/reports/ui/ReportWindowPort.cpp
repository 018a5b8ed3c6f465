/*
 * Runs the report commands of the program: preview, print, export to a file, and e-mail. Each
 * public command goes through command(), which blocks re-entry and refuses when no project or
 * system exists. It also turns std::exception into an error message. prepare() builds an
 * EnergyReportRun from the project source, showing a cancellable progress dialog, and yields a
 * PreparedReport. preview, print, exportTo and buildAttachment then consume that report. The
 * constructor installs hooks that run the real dialogs, open files and supply today's date.
 */
#include "ReportWindowPort.h"

#include "ChartDrawing.h"
#include "DisplayContext.h"
#include "MailSender.h"
#include "MessageService.h"
#include "ProgramCore.h"
#include "QfnShared.h"
#include "ReportInputs.h"
#include "ReportPainter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <exception>

// The returned callable captures the project by reference, so the project must outlive it. It
// copies the context and project name.
ReportChartSource reportChartSource(TQfnEnergyProjectAnalysis& project,
                                    const DisplayContext& context, const QString& projectName) {
    // For a system, it rebuilds that system's charts and wraps only the wanted ones in ReportChart
    // pictures of ChartPictureSize. Each entry of the array follows ReportChartOrder.
    return [&project, context, projectName](int systemIndex, const ReportChartsWanted& wanted) {
        ReportCharts made{};
        const std::optional<SystemCharts> charts =
            rebuildCharts(project, systemIndex, context, projectName);
        // If the rebuild fails, every entry stays empty.
        if (!charts) {
            return made;
        }
        for (std::size_t i = 0; i < made.size(); ++i) {
            const ChartDescription* chart = findChart(*charts, ReportChartOrder[i]);
            // An entry stays null when the chart is not wanted or the rebuilt charts lack it.
            if (wanted[i] && chart != nullptr) {
                made[i] = std::make_shared<const ReportChart>(*chart, QSizeF(ChartPictureSize));
            }
        }
        return made;
    };
}

namespace {

const QString PleaseWait = QStringLiteral("Please wait preparing report....");

// Marks a report command as running for its lifetime.
class RunningFlag {
public:
    // Sets the flag on construction and clears it in the destructor. The flag is therefore cleared
    // even when the action throws.
    explicit RunningFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~RunningFlag() { mFlag = false; }
    // Copying is deleted, so a copy's destructor cannot clear the flag a second time.
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& mFlag;
};

} // namespace

// Each callable captures core by reference and reads its state at call time. Values are therefore
// current at each command, and core must outlive the source.
ReportProjectSource reportProjectSource(ProgramCore& core) {
    ReportProjectSource source;
    source.projectActive = [&core] { return core.State().active; };
    source.systemCount = [&core] { return core.State().systemCount; };
    source.projectPath = [&core] { return core.State().path; };
    source.customerEmail = [&core] { return core.ReadBuffer().customer.email; };
    source.runInputs = [&core](const ReportChoices& choices) {
        return reportRunInputs(core, choices);
    };
    return source;
}

// The hooks installed here are the normal behaviour: run each dialog modally, ask for the export
// path without Qt's own overwrite prompt, open files with the desktop handler, and use the real
// current date.
ReportWindowPort::ReportWindowPort(ReportProjectSource project, MessageService& messages,
                                   std::unique_ptr<MailSender> sender, QWidget* parent)
    : mProject(std::move(project)), mMessages(messages), mSender(std::move(sender)),
      mParent(parent) {
    showPreview = [](QPrintPreviewDialog& dialog, const PreparedReport&) { dialog.exec(); };
    askPrinter = [](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    chooseExportPath = [this](const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(
            dialogParent(), QStringLiteral("Export Energy Savings Estimation Report"), proposed,
            filter, nullptr, QFileDialog::DontConfirmOverwrite);
    };
    showEmailWindow = [](TEmailReport& window) { window.exec(); };
    openDocument = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    today = [] { return QDate::currentDate(); };
}

ReportWindowPort::~ReportWindowPort() = default;

QWidget* ReportWindowPort::dialogParent() const {
    // Dialogs are parented to whichever window is active, such as the preview, falling back to the
    // parent given at construction.
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : mParent;
}

void ReportWindowPort::setSystemShown(std::function<void(int)> shown) {
    mSystemShown = std::move(shown);
}

// Created on first use and kept afterwards, so later e-mails reuse the same dialog and its message
// text.
TEmailReport& ReportWindowPort::EmailWindow() {
    if (!mEmail) {
        mEmail = std::make_unique<TEmailReport>(mMessages, mParent);
    }
    return *mEmail;
}

void ReportWindowPort::showError(ReportMode mode, const QString& detail) {
    // The mode's own error text comes first, and a non-empty detail follows on a new line.
    QString text = reportErrorText(mode);
    if (!detail.isEmpty()) {
        text += QLatin1Char('\n') + detail;
    }
    mMessages.Show(MessageService::Kind::Error, text, MessageService::Ok);
}

void ReportWindowPort::command(ReportMode mode, const std::function<void()>& action) {
    // The progress window lets events through: a second command waits for the first.
    if (mRunning) {
        return;
    }
    // A non-empty refusal, for example when no project is open, is shown as information, and
    // nothing runs.
    const QString refusal = reportRefusal(mProject.projectActive(), mProject.systemCount());
    if (!refusal.isEmpty()) {
        mMessages.Show(MessageService::Kind::Information, refusal, MessageService::Ok);
        return;
    }
    const RunningFlag running(mRunning);
    const QString title = QGuiApplication::applicationDisplayName();
    try {
        action();
    } catch (const std::exception& e) {
        showError(mode, QString::fromLocal8Bit(e.what()));
    }
    // Puts back the application display name that was in place before the action, if the action
    // changed it.
    if (QGuiApplication::applicationDisplayName() != title) {
        QGuiApplication::setApplicationDisplayName(title);
    }
}

PreparedEnergyReport ReportWindowPort::prepare(const ReportChoices& choices,
                                               std::optional<ReportFormat> exportFormat) {
    // The project source supplies the inputs. The choices and export format are then written over
    // them, and a chart source is built from the inputs' own project, preferences and switches
    // when none is supplied.
    EnergyReportRunInputs inputs = mProject.runInputs(choices);
    inputs.choices = choices;
    inputs.exportFormat = exportFormat;
    if (!inputs.makeCharts) {
        inputs.makeCharts =
            reportChartSource(inputs.project, displayContext(inputs.preferences, inputs.switches),
                              inputs.projectData.customer.projectName);
    }
    EnergyReportRun run(std::move(inputs));
    if (mSystemShown) {
        run.setSystemShown(mSystemShown);
    }
    // Must come before printOrder() is read, because the progress range is taken from it.
    run.prepareRun();
    // The full report counts one step per entry of the print order, with at least 1. For example,
    // 4 systems give a range of 0..4 and an empty order gives 0..1. A single report always has
    // range 1.
    const int records =
        choices.fullReport ? std::max<int>(1, static_cast<int>(run.printOrder().size())) : 1;

    QProgressDialog progress(PleaseWait, QStringLiteral("Cancel"), 0, records, dialogParent());
    progress.setObjectName(QStringLiteral("ReportProgress"));
    progress.setWindowTitle(QStringLiteral("Energy Savings Estimation Report"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog only appears after 500 ms. Auto reset and auto close are off so that reaching the
    // maximum neither hides nor resets it before the run finishes.
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    if (progressShown) {
        progressShown(progress);
    }
    run.setProgress([&progress, records](int record, int) {
        // A record number above the range is clamped to the maximum. processEvents keeps the
        // Cancel button responsive, and the callback returns false once Cancel was pressed.
        progress.setValue(std::min(record, records));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    return prepareEnergyReport(run, today());
}

std::optional<PreparedReport>
ReportWindowPort::prepareOrTell(const ReportChoices& choices, ReportMode mode,
                                std::optional<ReportFormat> exportFormat) {
    PreparedEnergyReport prepared = prepare(choices, exportFormat);
    // A cancelled preparation is silent. Only a failure without cancellation shows the error.
    if (!prepared.report && !prepared.cancelled) {
        showError(mode, prepared.error);
    }
    return std::move(prepared.report);
}

void ReportWindowPort::ViewReport(const ReportChoices& choices) {
    command(ReportMode::Preview, [&] {
        if (const auto report = prepareOrTell(choices, ReportMode::Preview, std::nullopt)) {
            preview(*report);
        }
    });
}

void ReportWindowPort::preview(const PreparedReport& report) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, dialogParent());
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(QStringLiteral("Energy Savings Estimation Report"));
    ReportPainter painter;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* device) { painter.paintReport(report, *device); });
    // Starts at 100 % zoom when the preview widget is found. Otherwise the dialog keeps its own
    // starting zoom.
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>()) {
        pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
        pages->setZoomFactor(1.0);
    }
    // The toolbar's fit buttons would still show the fit the dialog starts with; they are
    // released as the dialog itself does when a zoom is chosen.
    for (const char* name : {"fitWidthAction", "fitPageAction"}) {
        if (auto* fit = dialog.findChild<QAction*>(QLatin1String(name))) {
            if (fit->actionGroup() != nullptr)
                fit->actionGroup()->setExclusive(false);
            fit->setChecked(false);
        }
    }
    dialog.resize(900, 1000);
    showPreview(dialog, report);
    // The painter remembers a picture it could not load while painting pages. The message is shown
    // after the preview dialog closes.
    if (!painter.unloadedPicture().isEmpty()) {
        showError(ReportMode::Preview, painter.unloadedPictureMessage());
    }
}

void ReportWindowPort::PrintReport(const ReportChoices& choices) {
    command(ReportMode::Print, [&] {
        if (const auto report = prepareOrTell(choices, ReportMode::Print, std::nullopt)) {
            print(*report);
        }
    });
}

void ReportWindowPort::print(const PreparedReport& report) {
    QPrinter printer(QPrinter::HighResolution); // the default printer
    // The print job is named from the project path.
    printer.setDocName(reportBaseName(mProject.projectPath()));
    QPrintDialog dialog(&printer, dialogParent());
    // Declining the print dialog ends the command with no message.
    if (!askPrinter(dialog)) {
        return;
    }
    ReportPainter painter;
    // A false result is reported with the painter's unloaded-picture message.
    if (!painter.paintReport(report, printer)) {
        showError(ReportMode::Print, painter.unloadedPictureMessage());
    }
}

void ReportWindowPort::ExportReport(int format, const ReportChoices& choices) {
    const ExportFormatEntry* entry = exportFormatAt(format);
    // An index with no format entry returns before command(), so not even the no-project refusal
    // is shown.
    if (entry == nullptr) {
        return; // no format chosen: nothing is exported
    }
    command(ReportMode::Export, [&] { exportTo(*entry, choices); });
}

void ReportWindowPort::exportTo(const ExportFormatEntry& entry, const ReportChoices& choices) {
    const ReportFormat format = entry.format;
    const auto report = prepareOrTell(choices, ReportMode::Export, format);
    if (!report) {
        return;
    }
    const QString projectPath = mProject.projectPath();
    // The folder is remembered between exports. The first export proposes the project's folder, or
    // the Documents folder when the project has no path.
    if (mExportFolder.isEmpty()) {
        mExportFolder = projectPath.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            : QFileInfo(projectPath).absolutePath();
    }
    const QString chosen =
        chooseExportPath(proposedExportPath(mExportFolder, reportBaseName(projectPath), format),
                         exportFileFilter(format));
    // An empty choice means the user cancelled the file dialog.
    if (chosen.isEmpty()) {
        return;
    }
    // The format's extension is enforced before the folder is remembered and before existing files
    // are checked, so the check uses the final path.
    const QString path = withExportExtension(chosen, format);
    mExportFolder = QFileInfo(path).absolutePath();
    const int pageCount = static_cast<int>(report->pages.size());
    // One question for every file the export replaces, pictures of an HTML page included.
    if (const QStringList existing = existingExportFiles(format, path, *report);
        !existing.isEmpty() &&
        mMessages.Show(MessageService::Kind::Warning, overwriteQuestion(existing),
                       MessageService::Yes | MessageService::No) != MessageService::Yes) {
        return;
    }
    QProgressDialog progress(PleaseWait, QStringLiteral("Cancel"), 0, pageCount, dialogParent());
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    const ReportExportResult result =
        exportReport(*report, format, path, [&progress](int page, int) {
            progress.setValue(page);
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.close();
    if (result.cancelled) {
        return;
    }
    if (!result.ok) {
        showError(ReportMode::Export, result.error);
        return;
    }
    // Only an RTF export is opened afterwards in the desktop's handler for it.
    if (format == ReportFormat::Rtf) {
        openDocument(path);
    }
}

void ReportWindowPort::EmailReport(const ReportChoices& choices) {
    command(ReportMode::Email, [&] {
        TEmailReport& window = EmailWindow();
        // The dialog is refilled with the customer's e-mail each time and given the sender, which
        // the port owns.
        window.Fill(mProject.customerEmail());
        window.setSender(mSender.get());
        // The builder copies the choices and captures this. It prepares the report only when the
        // user presses Create E-Mail.
        window.setAttachmentBuilder([this, choices] { return buildAttachment(choices); });
        showEmailWindow(window);
        // Clears the builder once the dialog closes, so the stored callable does not outlive this
        // command.
        window.setAttachmentBuilder({});
    });
}

TEmailReport::Attachment ReportWindowPort::buildAttachment(const ReportChoices& choices) {
    TEmailReport::Attachment attachment;
    const PreparedEnergyReport prepared = prepare(choices, std::nullopt);
    // When preparation fails or is cancelled, only the cancel flag is passed on. An empty path
    // without cancellation makes the window show its process warning.
    if (!prepared.report) {
        // A failure is told by the window's own warning.
        attachment.cancelled = prepared.cancelled;
        return attachment;
    }
    const QString path = emailAttachmentPath(TempFolder(), reportBaseName(mProject.projectPath()));
    // If writing the PDF fails, the path stays empty and the window shows its warning.
    if (writePdf(*prepared.report, path).ok) {
        attachment.path = path;
    }
    return attachment;
}
