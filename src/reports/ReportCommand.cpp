/*
 * Implements the window-free rules of the report command: error texts per mode, refusals, export
 * naming and extensions, overwrite questions, and preparing the energy report from a run. The
 * export formats form a fixed table that is looked up either by list position or by format value.
 * prepareEnergyReport loads the template, sets up the run and hands it to the report engine as its
 * hooks. It then turns a run error or a missing report into the error or cancelled fields.
 */
#include "ReportCommand.h"

#include "EnergyReportRun.h"
#include "ReportEngine.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Indexed by the ReportMode value, so this order must stay Email, Export, Print, Preview to match
// the enum's 0 to 3.
constexpr std::array<const char*, 4> ModeSuffixes{"while e-mailing.",
                                                  "while exporting the active report.",
                                                  "while printing.", "during print preview."};

} // namespace

// exportFormatEntry indexes this table by the format's underlying value, so that lookup holds only
// while each entry sits at its own format's position. The Step 5 list shows the entries in this
// order.
const std::array<ExportFormatEntry, reportFormatCount> ReportExportFormats{{
    {ReportFormat::Pdf, "PDF File (Adobe Acrobat Reader)", "PDF File"},
    {ReportFormat::Rtf, "RTF (MS-Word)", "RTF Document"},
    {ReportFormat::Html, "HTML File (Web Browser)", "HTML File"},
    {ReportFormat::Gif, "GIF (Graphics Program)", "GIF Image"},
    {ReportFormat::Bmp, "BMP (Graphics Program)", "BMP Image"},
    {ReportFormat::Jpg, "JPG (Graphics Program)", "JPG Image"},
    {ReportFormat::Tif, "TIF (Graphics Program)", "TIF Image"},
}};

QString reportErrorText(ReportMode mode) {
    return QStringLiteral("An error has occurred ") +
           QLatin1String(ModeSuffixes[static_cast<std::size_t>(mode)]);
}

QString reportRefusal(bool projectActive, int systemCount) {
    if (!projectActive) {
        return NoActiveProjectMessage;
    }
    // A negative count is refused the same way as zero.
    if (systemCount <= 0) {
        return NoSystemsMessage;
    }
    return {};
}

QString reportBaseName(const QString& projectPath) {
    // completeBaseName drops the folder and only the last extension: "jobs/Plant A.v2.proj" gives
    // "Plant A.v2". An empty path gives an empty name, hence the fallback.
    const QString name = QFileInfo(projectPath).completeBaseName();
    return name.isEmpty() ? NeverSavedReportName : name;
}

QStringList exportFormatItems() {
    QStringList items;
    for (const ExportFormatEntry& entry : ReportExportFormats) {
        items << QLatin1String(entry.itemText);
    }
    return items;
}

const ExportFormatEntry* exportFormatAt(int position) {
    if (position < 0 || position >= reportFormatCount) {
        return nullptr;
    }
    return &ReportExportFormats[static_cast<std::size_t>(position)];
}

const ExportFormatEntry& exportFormatEntry(ReportFormat format) {
    return ReportExportFormats[static_cast<std::size_t>(format)];
}

std::optional<ReportFormat> reportFormatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    // A path with no suffix, such as "report" or "report.", names no format, and the extension
    // lookup is never asked.
    if (suffix.isEmpty()) {
        return std::nullopt;
    }
    return reportFormatFromExtension(suffix);
}

QString proposedExportPath(const QString& folder, const QString& baseName, ReportFormat format) {
    return QDir(folder).filePath(baseName + QLatin1Char('.') + reportFormatExtension(format));
}

QString exportFileFilter(ReportFormat format) {
    return QStringLiteral("%1 (*.%2)")
        .arg(QLatin1String(exportFormatEntry(format).description), reportFormatExtension(format));
}

QString withExportExtension(const QString& path, ReportFormat format) {
    // Comparing with an empty optional is false, so a path whose extension belongs to another
    // format keeps it and gets the new one appended.
    if (reportFormatOfPath(path) == format) {
        return path;
    }
    return path + QLatin1Char('.') + reportFormatExtension(format);
}

QStringList existingExportFiles(ReportFormat format, const QString& path,
                                const PreparedReport& report) {
    QStringList existing;
    // Keeps only the files the export would write that are already on disk, in the order
    // reportExportFiles lists them.
    for (const QString& file : reportExportFiles(format, path, report)) {
        if (QFileInfo::exists(file)) {
            existing << file;
        }
    }
    return existing;
}

QString overwriteQuestion(const QString& path) {
    return QDir::toNativeSeparators(path) +
           QStringLiteral(" already exists.\nDo you want to replace it?");
}

QString overwriteQuestion(const QStringList& existing) {
    // An empty list does not return early: it gives "0 files already exist:" followed by the
    // question.
    if (existing.size() == 1) {
        return overwriteQuestion(existing.front());
    }
    // With 13 files, the first ten are named, then "and 3 more".
    constexpr qsizetype Named = 10;
    QString text = QString::number(existing.size()) + QStringLiteral(" files already exist:\n");
    for (qsizetype i = 0; i < std::min(existing.size(), Named); ++i) {
        text += QDir::toNativeSeparators(existing[i]) + u'\n';
    }
    if (existing.size() > Named) {
        text += QStringLiteral("and ") + QString::number(existing.size() - Named) +
                QStringLiteral(" more\n");
    }
    return text + QStringLiteral("Do you want to replace them?");
}

QString emailAttachmentPath(const QString& tempFolder, const QString& baseName) {
    return QDir(tempFolder).filePath(baseName + QStringLiteral(".pdf"));
}

PreparedEnergyReport prepareEnergyReport(EnergyReportRun& run, QDate date,
                                         std::optional<int> knownPageCount) {
    PreparedEnergyReport prepared;
    // The loader is handed error to fill. If it fails, the run is never prepared and cancelled
    // stays false.
    const std::optional<ReportTemplate> reportTemplate = loadEnergyReportTemplate(&prepared.error);
    if (!reportTemplate) {
        return prepared;
    }
    // The run is the engine's hooks, so it is set up before the engine rewinds and reads it.
    run.prepareRun();
    prepared.report = ReportEngine(*reportTemplate).prepare(run, date, knownPageCount);
    // A run error outranks any report the engine produced: the report is dropped, the error is
    // copied, and cancelled stays false.
    if (!run.error().isEmpty()) {
        prepared.report.reset();
        prepared.error = run.error();
        return prepared;
    }
    // With no run error, a missing report means the hooks declined to keep going, which counts as
    // cancellation.
    prepared.cancelled = !prepared.report.has_value();
    return prepared;
}
