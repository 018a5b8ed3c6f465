#pragma once
// The report command's rules without a window: its four modes and their error texts, the
// refusals before a run, the report base name that files are named after, and the list of
// export formats of Step 5.

#include <QString>
#include <QStringList>

#include <array>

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
enum class ExportFormat { Pdf, Rtf, Html, Gif, Bmp, Jpg, Tif };
inline constexpr int ExportFormatCount = 7;
struct ExportFormatEntry {
    ExportFormat format;
    const char* itemText;    // the list item, "PDF File (Adobe Acrobat Reader)"
    const char* name;        // the command line's --format name, "pdf"
    const char* extension;   // without the dot
    const char* description; // the file dialog's filter description
};
extern const std::array<ExportFormatEntry, ExportFormatCount> ExportFormats;
QStringList exportFormatItems();
// The entry at a list position; nullptr for no selection (-1) or a position out of range.
const ExportFormatEntry* exportFormatAt(int position);
// By --format name, case-insensitive; "jpeg", "tiff" and "htm" are taken as well.
const ExportFormatEntry* exportFormatNamed(const QString& name);
// By the extension of a file path; nullptr when it names no export format.
const ExportFormatEntry* exportFormatOfPath(const QString& path);
// "Plant A.pdf" in folder.
QString proposedExportPath(const QString& folder, const QString& baseName,
                           const ExportFormatEntry& format);
// The file dialog's filter for the format: "PDF File (*.pdf)".
QString exportFileFilter(const ExportFormatEntry& format);
// The path with the format's extension unless it already has it (case-insensitive).
QString withExportExtension(const QString& path, const ExportFormatEntry& format);

// Asked before an existing file is replaced.
QString overwriteQuestion(const QString& path);

// The attachment of an e-mail: "<base>.pdf" in the temporary folder.
QString emailAttachmentPath(const QString& tempFolder, const QString& baseName);
