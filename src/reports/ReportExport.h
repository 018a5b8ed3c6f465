#pragma once
// Writes a prepared report to files in the seven export formats, in the order of the export
// list: PDF, RTF, HTML, GIF, BMP, JPG, TIF.
//
// File naming: PDF, RTF, HTML and TIF give one file at the chosen path (HTML puts its pictures
// in the folder "<base>_files" beside it; TIF holds every page). BMP, JPG and GIF give one file
// per page: page 1 at the chosen path, page n as "<base>_n.<ext>" in the same folder, so
// "Plant A.bmp", "Plant A_2.bmp", "Plant A_3.bmp" ...
//
// Every file is written under a temporary name and renamed into place once the whole export
// has succeeded, so a failed or cancelled export leaves earlier files as they were.

#include "ReportDocument.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

enum class ReportFormat { Pdf = 0, Rtf = 1, Html = 2, Gif = 3, Bmp = 4, Jpg = 5, Tif = 6 };

inline constexpr int reportFormatCount = 7;

// The format at a position of the export list; std::nullopt outside 0..6.
std::optional<ReportFormat> reportFormatAt(int position);
// The file extension without the dot: "pdf", "rtf", "html", "gif", "bmp", "jpg", "tif".
QString reportFormatExtension(ReportFormat format);
// The format of an extension or format name, case-insensitive ("pdf", "htm", "jpeg", "tiff"
// ... also accepted); std::nullopt when unknown.
std::optional<ReportFormat> reportFormatFromExtension(const QString& extension);
// The files an export of pageCount pages to path writes, in page order (the HTML picture folder
// not included).
QStringList reportExportFiles(ReportFormat format, const QString& path, int pageCount);
// Every file an export of the report to path writes: those above and, for HTML, the pictures
// in its folder "<base>_files".
QStringList reportExportFiles(ReportFormat format, const QString& path,
                              const PreparedReport& report);

struct ReportExportResult {
    bool ok = false;
    bool cancelled = false;
    QString error;     // why it failed, for the user; empty when ok or cancelled
    QStringList files; // what was written
};

// Asked before each page (0-based) with the page count; false cancels the export.
using ReportExportProgress = std::function<bool(int page, int pageCount)>;

// The report as a PDF file: US Letter pages from the page size, items placed from the paper's
// corner, pictures as vectors, creator and title set, author and subject blank.
ReportExportResult writePdf(const PreparedReport& report, const QString& path,
                            const ReportExportProgress& progress = {});

// The report in one of the seven formats at path (see the file naming above).
ReportExportResult exportReport(const PreparedReport& report, ReportFormat format,
                                const QString& path, const ReportExportProgress& progress = {});

// A PDF file painted while its report is still being prepared: each page handed in is
// painted on a thread of the stream's own, so the preparing thread goes on with the next
// pages meanwhile. The pages are those of writePdf, handed in order from one thread; their
// charts are painted on the stream's thread.
class ReportPdfStream {
public:
    ReportPdfStream(const QString& path, const QString& title);
    // Without finish(), nothing is written.
    ~ReportPdfStream();
    ReportPdfStream(const ReportPdfStream&) = delete;
    ReportPdfStream& operator=(const ReportPdfStream&) = delete;

    void addPage(const PreparedPage& page);
    // Waits for the last page to be painted and puts the file in place; once only.
    ReportExportResult finish();

private:
    struct State;
    std::unique_ptr<State> mState;
};
