#include "ReportCommand.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr std::array<const char*, 4> ModeSuffixes{"while e-mailing.",
                                                  "while exporting the active report.",
                                                  "while printing.", "during print preview."};

} // namespace

const std::array<ExportFormatEntry, ExportFormatCount> ExportFormats{{
    {ExportFormat::Pdf, "PDF File (Adobe Acrobat Reader)", "pdf", "pdf", "PDF File"},
    {ExportFormat::Rtf, "RTF (MS-Word)", "rtf", "rtf", "RTF File"},
    {ExportFormat::Html, "HTML File (Web Browser)", "html", "html", "HTML File"},
    {ExportFormat::Gif, "GIF (Graphics Program)", "gif", "gif", "GIF Image"},
    {ExportFormat::Bmp, "BMP (Graphics Program)", "bmp", "bmp", "BMP Image"},
    {ExportFormat::Jpg, "JPG (Graphics Program)", "jpg", "jpg", "JPG Image"},
    {ExportFormat::Tif, "TIF (Graphics Program)", "tif", "tif", "TIF Image"},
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
    for (const ExportFormatEntry& entry : ExportFormats) {
        items << QLatin1String(entry.itemText);
    }
    return items;
}

const ExportFormatEntry* exportFormatAt(int position) {
    if (position < 0 || position >= ExportFormatCount) {
        return nullptr;
    }
    return &ExportFormats[static_cast<std::size_t>(position)];
}

const ExportFormatEntry* exportFormatNamed(const QString& name) {
    QString key = name.toLower();
    if (key == QLatin1String("jpeg")) {
        key = QStringLiteral("jpg");
    } else if (key == QLatin1String("tiff")) {
        key = QStringLiteral("tif");
    } else if (key == QLatin1String("htm")) {
        key = QStringLiteral("html");
    }
    for (const ExportFormatEntry& entry : ExportFormats) {
        if (key == QLatin1String(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

const ExportFormatEntry* exportFormatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? nullptr : exportFormatNamed(suffix);
}

QString proposedExportPath(const QString& folder, const QString& baseName,
                           const ExportFormatEntry& format) {
    return QDir(folder).filePath(baseName + QLatin1Char('.') + QLatin1String(format.extension));
}

QString exportFileFilter(const ExportFormatEntry& format) {
    return QStringLiteral("%1 (*.%2)")
        .arg(QLatin1String(format.description), QLatin1String(format.extension));
}

QString withExportExtension(const QString& path, const ExportFormatEntry& format) {
    if (exportFormatOfPath(path) == &format) {
        return path;
    }
    return path + QLatin1Char('.') + QLatin1String(format.extension);
}

QString overwriteQuestion(const QString& path) {
    return QStringLiteral("%1 already exists.\nDo you want to replace it?")
        .arg(QDir::toNativeSeparators(path));
}

QString emailAttachmentPath(const QString& tempFolder, const QString& baseName) {
    return QDir(tempFolder).filePath(baseName + QStringLiteral(".pdf"));
}
