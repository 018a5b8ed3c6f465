// Every file an export writes gets the permissions the user's umask gives a new file: a
// user with umask 077 gets 0600 report files, never world-readable ones.

#include "ReportExport.h"
#include "ResultsCsv.h"
#include "ResultsFixture.h"
#include "ScopedUmask.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each case pairs a umask with the mode every written file must have: 0666 with the mask's bits
// cleared, so 0666 & ~022 gives 0644 and 0666 & ~077 gives 0600.
struct UmaskCase {
    mode_t mask;
    int file;
};
// One mask keeps read access for group and others and one removes it, so an export that set any
// one fixed mode would fail at least one of the two cases.
const std::vector<UmaskCase> Umasks{{022, 0644}, {077, 0600}};

// Two pages, the first with a picture, so that HTML writes its picture folder and GIF, BMP
// and JPG a second file.
PreparedReport twoPages(const QString& svg) {
    ReportItem text;
    text.kind = ReportItemKind::Memo;
    text.text = QStringLiteral("Smith & Sons <Plant>");
    text.rectMm = QRectF(20, 20, 120, 12);
    ReportItem picture;
    picture.kind = ReportItemKind::Picture;
    picture.picturePath = svg;
    picture.rectMm = QRectF(20, 60, 60, 30);
    PreparedReport report;
    report.name = QStringLiteral("Report");
    PreparedPage first;
    first.items = {text, picture};
    PreparedPage second;
    second.record = 1;
    second.items = {text};
    report.pages = {first, second};
    return report;
}

// Every regular file below folder with its mode.
std::vector<std::pair<QString, int>> filesBelow(const QString& folder) {
    std::vector<std::pair<QString, int>> files;
    // Only files are listed, so the modes of folders such as the HTML picture folder are not
    // compared; Hidden also takes in dot files, and Subdirectories reaches the files inside that
    // picture folder.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Names are kept relative to folder so that a failure message names the file within the
        // case's own output folder.
        files.emplace_back(QDir(folder).relativeFilePath(path), testsupport::fileMode(path));
    }
    return files;
}

class FileModes : public ::testing::Test {
protected:
    void SetUp() override {
        // The SVG is written into the root of dir before any umask is changed, and each case scans
        // only its own subfolder, so the SVG's mode never enters a comparison.
        ASSERT_TRUE(dir.isValid());
        svg = dir.filePath(QStringLiteral("chart.svg"));
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                   "<rect width=\"200\" height=\"100\" fill=\"#ff0000\"/></svg>\n");
    }
    // An empty folder for one case.
    QString folder(const QString& name) {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    QTemporaryDir dir;
    QString svg;
};

TEST_F(FileModes, EveryExportFileFollowsTheUmask) {
    const PreparedReport report = twoPages(svg);
    for (const UmaskCase& u : Umasks) {
        // Made inside the loop, so each mask case gets its own ScopedUmask, destroyed before the
        // next case's is made.
        const testsupport::ScopedUmask umask(u.mask);
        for (int position = 0; position < reportFormatCount; ++position) {
            const ReportFormat format = *reportFormatAt(position);
            // The mask is printed in octal, so umask 077 (63) and the format at position 3 give
            // the folder "77 3"; every format and mask writes into a fresh, empty folder and
            // filesBelow sees only that export's files.
            const QString out = folder(QStringLiteral("%1 %2").arg(u.mask, 0, 8).arg(position));
            const QString path =
                QDir(out).filePath(QStringLiteral("Plant A.") + reportFormatExtension(format));
            const ReportExportResult result = exportReport(report, format, path);
            // Stops the test, since checking the modes of an export that failed would mean
            // nothing.
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            const auto files = filesBelow(out);
            // HTML: the page and its picture; GIF, BMP, JPG: two pages; else one file.
            EXPECT_GE(files.size(), format == ReportFormat::Pdf || format == ReportFormat::Rtf ||
                                            format == ReportFormat::Tif
                                        ? 1U
                                        : 2U)
                << position;
            for (const auto& [name, mode] : files) {
                // gtest prints the two modes in decimal, so 0600 appears as 384 and 0644 as 420;
                // std::oct only affects the mask in the message.
                EXPECT_EQ(mode, u.file) << std::oct << u.mask << ' ' << name.toStdString();
            }
        }
    }
}

// Covers the writers that exportReport does not: the PDF stream fed page by page and the CSV
// results table.
TEST_F(FileModes, StreamedPdfAndResultsTablesFollowTheUmask) {
    const PreparedReport report = twoPages(svg);
    const auto project = testsupport::fanProject();
    for (const UmaskCase& u : Umasks) {
        const testsupport::ScopedUmask umask(u.mask);
        const QString out = folder(QStringLiteral("%1").arg(u.mask, 0, 8));
        {
            // The stream lives in its own block, so it is destroyed before the folder is listed.
            ReportPdfStream stream(QDir(out).filePath(QStringLiteral("streamed.pdf")), report.name);
            for (const PreparedPage& page : report.pages) {
                stream.addPage(page);
            }
            EXPECT_TRUE(stream.finish().ok);
        }
        EXPECT_TRUE(writeResultsCsv(project->table(), QDir(out).filePath("results.csv")).ok);
        const auto files = filesBelow(out);
        // Exactly streamed.pdf and results.csv; any further file left beside them by either writer
        // fails here.
        ASSERT_EQ(files.size(), 2U);
        for (const auto& [name, mode] : files) {
            EXPECT_EQ(mode, u.file) << std::oct << u.mask << ' ' << name.toStdString();
        }
    }
}

} // namespace
