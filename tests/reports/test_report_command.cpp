/*
 * Checks the helpers behind the report command that need no running report. They give the error
 * and refusal messages, the base name and export paths built from a project path, and the export
 * format list with its lookups by position and by extension. They also list the files an export
 * writes and word the question shown before files are replaced. The last group builds a
 * PreparedReport with pictures, lists every file an export would write, and narrows that list to
 * the files already on disk, so that one question can name them all.
 */
#include "ReportCommand.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(ReportCommand, ErrorTextOfEachMode) {
    // Each ReportMode has its own sentence, so the caller can name the action that failed.
    EXPECT_EQ(reportErrorText(ReportMode::Email), "An error has occurred while e-mailing.");
    EXPECT_EQ(reportErrorText(ReportMode::Export),
              "An error has occurred while exporting the active report.");
    EXPECT_EQ(reportErrorText(ReportMode::Print), "An error has occurred while printing.");
    EXPECT_EQ(reportErrorText(ReportMode::Preview), "An error has occurred during print preview.");
}

TEST(ReportCommand, RefusesWithoutProjectOrSystems) {
    // The project check comes before the system count: with no project the count is never looked
    // at, so three systems and zero systems give the same message.
    EXPECT_EQ(reportRefusal(false, 3), "There is currently no active project, click on New under "
                                       "the File menu to start a project.");
    EXPECT_EQ(reportRefusal(false, 0), NoActiveProjectMessage); // the first check wins
    EXPECT_EQ(reportRefusal(true, 0), "Project does not contain any systems.");
    // Any positive count passes, however large, and an empty string is the sign that the command
    // may go on.
    EXPECT_TRUE(reportRefusal(true, 1).isEmpty());
    EXPECT_TRUE(reportRefusal(true, 250).isEmpty());
}

TEST(ReportCommand, BaseNameIsTheFileNameWithoutFolderAndExtension) {
    // The folder and only the last extension are dropped, whatever that extension is: "Plant 2.1"
    // keeps its inner dot. An empty path gives a fixed default name, never an empty one.
    const std::vector<std::pair<QString, QString>> cases{
        {"", "Dovrel Energy Project"},      {"/home/u/Projects/Plant A.DovrelEProj", "Plant A"},
        {"/home/u/Plant A.txt", "Plant A"}, {"/home/u/Plant A", "Plant A"},
        {"Plant A.DovrelEProj", "Plant A"}, {"/home/u/Plant 2.1.DovrelEProj", "Plant 2.1"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(reportBaseName(path), name) << path.toStdString();
    }
}

TEST(ReportCommand, ExportFormatsInListOrder) {
    // Seven entries, one per format, in the order the export list shows them.
    EXPECT_EQ(exportFormatItems(), QStringList({"PDF File (Adobe Acrobat Reader)", "RTF (MS-Word)",
                                                "HTML File (Web Browser)", "GIF (Graphics Program)",
                                                "BMP (Graphics Program)", "JPG (Graphics Program)",
                                                "TIF (Graphics Program)"}));
    // order gives the format expected at each list position. exportFormatEntry must return the
    // very entry exportFormatAt gives for that position, which is why the two are compared by
    // address.
    const std::array<ReportFormat, reportFormatCount> order{
        ReportFormat::Pdf, ReportFormat::Rtf, ReportFormat::Html, ReportFormat::Gif,
        ReportFormat::Bmp, ReportFormat::Jpg, ReportFormat::Tif};
    for (int i = 0; i < reportFormatCount; ++i) {
        ASSERT_NE(exportFormatAt(i), nullptr);
        EXPECT_EQ(exportFormatAt(i)->format, order[static_cast<std::size_t>(i)]);
        EXPECT_EQ(&exportFormatEntry(order[static_cast<std::size_t>(i)]), exportFormatAt(i));
    }
    // No selection exports nothing.
    EXPECT_EQ(exportFormatAt(-1), nullptr);
    // reportFormatCount is one past the last valid index.
    EXPECT_EQ(exportFormatAt(reportFormatCount), nullptr);
}

TEST(ReportCommand, FormatFromThePathsExtension) {
    // Extensions compare without regard to case, and htm, jpeg and tiff also name Html, Jpg and
    // Tif. Only the last extension counts, so out.pdf.doc has no known format. A file called pdf,
    // or a name that ends in a bare dot, has no format either.
    const std::vector<std::pair<const char*, std::optional<ReportFormat>>> cases{
        {"/tmp/Plant A.pdf", ReportFormat::Pdf},
        {"/tmp/out.PDF", ReportFormat::Pdf},
        {"/tmp/out.rtf", ReportFormat::Rtf},
        {"/tmp/out.html", ReportFormat::Html},
        {"/tmp/out.htm", ReportFormat::Html},
        {"/tmp/out.gif", ReportFormat::Gif},
        {"/tmp/out.bmp", ReportFormat::Bmp},
        {"/tmp/out.jpeg", ReportFormat::Jpg},
        {"/tmp/out.tiff", ReportFormat::Tif},
        {"/tmp/out", std::nullopt},
        {"/tmp/pdf", std::nullopt},
        {"/tmp/out.pdf.doc", std::nullopt},
        {"/tmp/out.", std::nullopt},
    };
    for (const auto& [path, format] : cases) {
        EXPECT_EQ(reportFormatOfPath(QLatin1String(path)), format) << path;
    }
}

TEST(ReportCommand, FileNamesFollowTheBaseName) {
    // The folder, the base name and the format's extension are joined with slashes. The e-mail
    // attachment is a PDF in the given folder, with the base name as its file name.
    EXPECT_EQ(proposedExportPath("/tmp/x", "Plant A", ReportFormat::Pdf), "/tmp/x/Plant A.pdf");
    EXPECT_EQ(proposedExportPath("/tmp/x", reportBaseName(""), ReportFormat::Tif),
              "/tmp/x/Dovrel Energy Project.tif");
    EXPECT_EQ(emailAttachmentPath("/tmp/x", "Plant A"), "/tmp/x/Plant A.pdf");
    EXPECT_EQ(emailAttachmentPath("/tmp/x", reportBaseName("")),
              "/tmp/x/Dovrel Energy Project.pdf");
    EXPECT_EQ(exportFileFilter(ReportFormat::Pdf), "PDF File (*.pdf)");
    EXPECT_EQ(exportFileFilter(ReportFormat::Jpg), "JPG Image (*.jpg)");
    // withExportExtension keeps a path whose extension already means the format, in any case and
    // under any alias, so a.PDF and a.tiff stay as they are. Any other path gets the extension
    // added: a.tif asked for as a PDF becomes a.tif.pdf.
    EXPECT_EQ(withExportExtension("/tmp/x/a", ReportFormat::Pdf), "/tmp/x/a.pdf");
    EXPECT_EQ(withExportExtension("/tmp/x/a.PDF", ReportFormat::Pdf), "/tmp/x/a.PDF");
    EXPECT_EQ(withExportExtension("/tmp/x/a.tif", ReportFormat::Pdf), "/tmp/x/a.tif.pdf");
    EXPECT_EQ(withExportExtension("/tmp/x/a.tiff", ReportFormat::Tif), "/tmp/x/a.tiff");
    EXPECT_TRUE(overwriteQuestion("/tmp/x/a.pdf").startsWith("/tmp/x/a.pdf already exists."));
}

// Every file an export writes that is there already is found, the pictures an HTML page
// puts in its folder included, so that one question covers them all.
TEST(ReportCommand, EveryExistingFileOfAnExportIsFound) {
    // Each picture item carries only a kind and a path: these helpers compute file names and never
    // draw anything.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three pages: an SVG on pages 1 and 3, a PNG and a BMP (which HTML gets as a PNG).
    const QString svg = dir.filePath("chart.svg");
    QFile chart(svg);
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.write("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"/>");
    chart.close();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath("logo.png");
    const QString bmp = dir.filePath("photo.bmp");
    ASSERT_TRUE(image.save(png, "PNG") && image.save(bmp, "BMP"));
    const auto pictureItem = [](const QString& path) {
        ReportItem item;
        item.kind = ReportItemKind::Picture;
        item.picturePath = path;
        return item;
    };
    PreparedReport report;
    report.pages.resize(3);
    report.pages[0].items = {pictureItem(svg), pictureItem(png)};
    report.pages[1].items = {pictureItem(bmp)};
    report.pages[2].items = {pictureItem(svg)};

    // HTML pictures are numbered in the order of first use across the pages. The SVG on pages 1
    // and 3 is picture1, and only once; the PNG is picture2; the BMP is picture3 but gets a png
    // extension. The /out folder does not exist, so these names are computed without touching it.
    EXPECT_EQ(reportExportFiles(ReportFormat::Html, "/out/Plant A.html", report),
              (QStringList{"/out/Plant A.html", "/out/Plant A_files/picture1.svg",
                           "/out/Plant A_files/picture2.png", "/out/Plant A_files/picture3.png"}));
    // A page-per-file format keeps the chosen name for page 1 and adds _2, _3 before the extension
    // of each later page.
    EXPECT_EQ(reportExportFiles(ReportFormat::Bmp, "/out/Plant A.bmp", report),
              (QStringList{"/out/Plant A.bmp", "/out/Plant A_2.bmp", "/out/Plant A_3.bmp"}));

    const QString html = dir.filePath("Plant A.html");
    const QString pdf = dir.filePath("Plant A.pdf");
    const QString bmpPages = dir.filePath("Plant A.bmp");
    for (const ReportFormat format : {ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Bmp}) {
        // So far the folder holds only the source pictures, so no export file exists yet and every
        // list is empty.
        EXPECT_TRUE(existingExportFiles(format, dir.filePath("Plant A.x"), report).isEmpty());
    }
    // The third page of a page-per-file export and a picture of an HTML export are there from
    // earlier exports.
    const auto touch = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch(dir.filePath("Plant A_3.bmp")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Plant A_files"));
    ASSERT_TRUE(touch(dir.filePath("Plant A_files/picture3.png")));
    // A PDF is a single file, so the stray page image and the picture folder do not belong to it.
    EXPECT_TRUE(existingExportFiles(ReportFormat::Pdf, pdf, report).isEmpty());
    EXPECT_EQ(existingExportFiles(ReportFormat::Bmp, bmpPages, report),
              QStringList{dir.filePath("Plant A_3.bmp")});
    // Only the picture that is present is returned; the HTML page itself is not there yet.
    EXPECT_EQ(existingExportFiles(ReportFormat::Html, html, report),
              QStringList{dir.filePath("Plant A_files/picture3.png")});
    ASSERT_TRUE(touch(html));
    // Files that are found keep the order of reportExportFiles: the page first, then its pictures.
    EXPECT_EQ(existingExportFiles(ReportFormat::Html, html, report),
              (QStringList{html, dir.filePath("Plant A_files/picture3.png")}));
    // With two pages the BMP export writes only Plant A.bmp and Plant A_2.bmp, so the leftover
    // third page file is no longer part of it.
    report.pages.pop_back();
    EXPECT_TRUE(existingExportFiles(ReportFormat::Bmp, bmpPages, report).isEmpty())
        << "a two-page export writes no third page";

    // A named pipe as a picture is no picture: told at once, never waited on.
    const QString pipe = dir.filePath("pipe.svg");
    // mkfifo makes a named pipe; opening one for reading blocks until a writer appears.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    report.pages[0].items.push_back(pictureItem(pipe));
    // Still four files: the pipe adds no picture of its own to the HTML export.
    EXPECT_EQ(reportExportFiles(ReportFormat::Html, "/out/Plant A.html", report).size(), 4);
}

TEST(ReportCommand, OneQuestionNamesTheFilesToBeReplaced) {
    // One file gives a singular sentence; several give their count, one path per line, and a
    // plural question.
    EXPECT_EQ(overwriteQuestion(QStringList{"/tmp/x/a.pdf"}),
              "/tmp/x/a.pdf already exists.\nDo you want to replace it?");
    EXPECT_EQ(overwriteQuestion(QStringList{"/tmp/a.html", "/tmp/a_files/picture1.svg"}),
              "2 files already exist:\n/tmp/a.html\n/tmp/a_files/picture1.svg\n"
              "Do you want to replace them?");
    QStringList many;
    // Twelve paths: the question lists the first ten and sums up the other two as "and 2 more".
    for (int i = 1; i <= 12; ++i) {
        many << QStringLiteral("/tmp/p") + QString::number(i);
    }
    const QString question = overwriteQuestion(many);
    EXPECT_TRUE(question.startsWith("12 files already exist:\n/tmp/p1\n"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("/tmp/p10\nand 2 more\nDo you want to replace them?"))
        << question.toStdString();
    // /tmp/p11 is the eleventh path, so it falls among those that are only counted.
    EXPECT_FALSE(question.contains("/tmp/p11"));
}

} // namespace
