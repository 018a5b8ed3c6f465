#include "ReportCommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReportCommand, ErrorTextOfEachMode) {
    EXPECT_EQ(reportErrorText(ReportMode::Email), "An error has occurred while e-mailing.");
    EXPECT_EQ(reportErrorText(ReportMode::Export),
              "An error has occurred while exporting the active report.");
    EXPECT_EQ(reportErrorText(ReportMode::Print), "An error has occurred while printing.");
    EXPECT_EQ(reportErrorText(ReportMode::Preview), "An error has occurred during print preview.");
}

TEST(ReportCommand, RefusesWithoutProjectOrSystems) {
    EXPECT_EQ(reportRefusal(false, 3), "There is currently no active project, click on New under "
                                       "the File menu to start a project.");
    EXPECT_EQ(reportRefusal(false, 0), NoActiveProjectMessage); // the first check wins
    EXPECT_EQ(reportRefusal(true, 0), "Project does not contain any systems.");
    EXPECT_TRUE(reportRefusal(true, 1).isEmpty());
    EXPECT_TRUE(reportRefusal(true, 250).isEmpty());
}

TEST(ReportCommand, BaseNameIsTheFileNameWithoutFolderAndExtension) {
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
    EXPECT_EQ(exportFormatItems(), QStringList({"PDF File (Adobe Acrobat Reader)", "RTF (MS-Word)",
                                                "HTML File (Web Browser)", "GIF (Graphics Program)",
                                                "BMP (Graphics Program)", "JPG (Graphics Program)",
                                                "TIF (Graphics Program)"}));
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
    EXPECT_EQ(exportFormatAt(reportFormatCount), nullptr);
}

TEST(ReportCommand, FormatFromThePathsExtension) {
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
    EXPECT_EQ(proposedExportPath("/tmp/x", "Plant A", ReportFormat::Pdf), "/tmp/x/Plant A.pdf");
    EXPECT_EQ(proposedExportPath("/tmp/x", reportBaseName(""), ReportFormat::Tif),
              "/tmp/x/Dovrel Energy Project.tif");
    EXPECT_EQ(emailAttachmentPath("/tmp/x", "Plant A"), "/tmp/x/Plant A.pdf");
    EXPECT_EQ(emailAttachmentPath("/tmp/x", reportBaseName("")),
              "/tmp/x/Dovrel Energy Project.pdf");
    EXPECT_EQ(exportFileFilter(ReportFormat::Pdf), "PDF File (*.pdf)");
    EXPECT_EQ(exportFileFilter(ReportFormat::Jpg), "JPG Image (*.jpg)");
    EXPECT_EQ(withExportExtension("/tmp/x/a", ReportFormat::Pdf), "/tmp/x/a.pdf");
    EXPECT_EQ(withExportExtension("/tmp/x/a.PDF", ReportFormat::Pdf), "/tmp/x/a.PDF");
    EXPECT_EQ(withExportExtension("/tmp/x/a.tif", ReportFormat::Pdf), "/tmp/x/a.tif.pdf");
    EXPECT_EQ(withExportExtension("/tmp/x/a.tiff", ReportFormat::Tif), "/tmp/x/a.tiff");
    EXPECT_TRUE(overwriteQuestion("/tmp/x/a.pdf").startsWith("/tmp/x/a.pdf already exists."));
}

TEST(ReportCommand, AnyExistingFileOfAnExportIsFound) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("Plant A.pdf");
    const QString bmp = dir.filePath("Plant A.bmp");
    EXPECT_TRUE(firstExistingExportFile(ReportFormat::Pdf, pdf, 3).isEmpty());
    // The third page of a page-per-file export is there from an earlier export.
    const QStringList pages = reportExportFiles(ReportFormat::Bmp, bmp, 3);
    ASSERT_EQ(pages.size(), 3);
    QFile third(pages[2]);
    ASSERT_TRUE(third.open(QIODevice::WriteOnly));
    third.close();
    EXPECT_EQ(firstExistingExportFile(ReportFormat::Bmp, bmp, 3), pages[2]);
    EXPECT_TRUE(firstExistingExportFile(ReportFormat::Bmp, bmp, 2).isEmpty());
}

} // namespace
