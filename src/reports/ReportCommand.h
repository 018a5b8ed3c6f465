#pragma once
// The report command's rules without a window: its four modes and their error texts, the
// refusals before a run, the report base name that files are named after, and the list of
// export formats of Step 5.

#include <QString>
#include <QStringList>

#include "ReportExport.h"

#include <QDate>

#include <array>
#include <optional>

enum class ReportMode { Email = 0, Export = 1, Print = 2, Preview = 3 };

// "An error has occurred " followed by the mode's suffix, e.g. "while printing.".
QString reportErrorText(ReportMode mode);

inline const QString NoActiveProjectMessage =
    QStringLiteral("There is currently no active project, click on New under the File menu to "
                   "start a project.");
inline const QString NoSystemsMessage = QStringLiteral("Project does not contain any systems.");
// Why no report can be made of the project; empty when one can.
QString reportRefusal(bool projectActive, int systemCount);

// The name files of the report are given: the project file's name without folder and
// extension, or NeverSavedReportName for a project never saved.
inline const QString NeverSavedReportName = QStringLiteral("Dovrel Energy Project");
QString reportBaseName(const QString& projectPath);

// The export formats by their position in the list of Step 5.
struct ExportFormatEntry {
    ReportFormat format;
    const char* itemText;    // the list item, "PDF File (Adobe Acrobat Reader)"
    const char* description; // the file dialog's filter description, "PDF File"
};
extern const std::array<ExportFormatEntry, reportFormatCount> ReportExportFormats;
QStringList exportFormatItems();
// The entry at a list position; nullptr for no selection (-1) or a position out of range.
const ExportFormatEntry* exportFormatAt(int position);
const ExportFormatEntry& exportFormatEntry(ReportFormat format);
// By the extension of a file path; std::nullopt when it names no export format.
std::optional<ReportFormat> reportFormatOfPath(const QString& path);
// "Plant A.pdf" in folder.
QString proposedExportPath(const QString& folder, const QString& baseName, ReportFormat format);
// The file dialog's filter for the format: "PDF File (*.pdf)".
QString exportFileFilter(ReportFormat format);
// The path with the format's extension unless it already has one of the format's.
QString withExportExtension(const QString& path, ReportFormat format);

// Asked before an existing file is replaced.
QString overwriteQuestion(const QString& path);
// Asked once before an export replaces existing files: the one file's question, or the
// files named (the first ten) when there are several.
QString overwriteQuestion(const QStringList& existing);

// The files an export of the report to path would write that exist already (the pictures
// of an HTML export included); empty when none.
QStringList existingExportFiles(ReportFormat format, const QString& path,
                                const PreparedReport& report);

// The attachment of an e-mail: "<base>.pdf" in the temporary folder.
QString emailAttachmentPath(const QString& tempFolder, const QString& baseName);

class EnergyReportRun;
// The energy savings report prepared through a run. No report when the run was cancelled,
// the report's template cannot be read or a chart it prints could not be made (error says
// why).
struct PreparedEnergyReport {
    std::optional<PreparedReport> report;
    bool cancelled = false;
    QString error;
};
// knownPageCount: see ReportEngine::prepare.
PreparedEnergyReport prepareEnergyReport(EnergyReportRun& run, QDate date,
                                         std::optional<int> knownPageCount = {});
