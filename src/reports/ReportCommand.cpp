#include "ReportCommand.h"

#include "EnergyReportRun.h"
#include "ReportEngine.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr std::array<const char*, 4> ModeSuffixes{"while e-mailing.",
                                                  "while exporting the active report.",
                                                  "while printing.", "during print preview."};

} // namespace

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
    if (systemCount <= 0) {
        return NoSystemsMessage;
    }
    return {};
}

QString reportBaseName(const QString& projectPath) {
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
    if (reportFormatOfPath(path) == format) {
        return path;
    }
    return path + QLatin1Char('.') + reportFormatExtension(format);
}

QString firstExistingExportFile(ReportFormat format, const QString& path, int pageCount) {
    for (const QString& file : reportExportFiles(format, path, pageCount)) {
        if (QFileInfo::exists(file)) {
            return file;
        }
    }
    return {};
}

QString overwriteQuestion(const QString& path) {
    return QStringLiteral("%1 already exists.\nDo you want to replace it?")
        .arg(QDir::toNativeSeparators(path));
}

QString emailAttachmentPath(const QString& tempFolder, const QString& baseName) {
    return QDir(tempFolder).filePath(baseName + QStringLiteral(".pdf"));
}

PreparedEnergyReport prepareEnergyReport(EnergyReportRun& run, QDate date,
                                         std::optional<int> knownPageCount) {
    PreparedEnergyReport prepared;
    const std::optional<ReportTemplate> reportTemplate = loadEnergyReportTemplate(&prepared.error);
    if (!reportTemplate) {
        return prepared;
    }
    run.prepareRun();
    prepared.report = ReportEngine(*reportTemplate).prepare(run, date, knownPageCount);
    prepared.cancelled = !prepared.report.has_value();
    return prepared;
}
