#include "ReportCommand.h"

#include <QDir>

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
    for (int i = 0; i < ExportFormatCount; ++i) {
        ASSERT_NE(exportFormatAt(i), nullptr);
        EXPECT_EQ(static_cast<int>(exportFormatAt(i)->format), i);
    }
    // No selection exports nothing.
    EXPECT_EQ(exportFormatAt(-1), nullptr);
    EXPECT_EQ(exportFormatAt(ExportFormatCount), nullptr);
}

TEST(ReportCommand, FormatFromNameOrExtension) {
    const std::vector<std::pair<QString, ExportFormat>> names{
        {"pdf", ExportFormat::Pdf},   {"PDF", ExportFormat::Pdf},  {"rtf", ExportFormat::Rtf},
        {"html", ExportFormat::Html}, {"htm", ExportFormat::Html}, {"gif", ExportFormat::Gif},
        {"bmp", ExportFormat::Bmp},   {"jpg", ExportFormat::Jpg},  {"jpeg", ExportFormat::Jpg},
        {"tif", ExportFormat::Tif},   {"TIFF", ExportFormat::Tif}};
    for (const auto& [name, format] : names) {
        ASSERT_NE(exportFormatNamed(name), nullptr) << name.toStdString();
        EXPECT_EQ(exportFormatNamed(name)->format, format) << name.toStdString();
        const auto* byPath = exportFormatOfPath(QStringLiteral("/tmp/out.") + name);
        ASSERT_NE(byPath, nullptr) << name.toStdString();
        EXPECT_EQ(byPath->format, format);
    }
    for (const char* unknown : {"", "doc", "xlsx", ".pdf", "pdf "}) {
        EXPECT_EQ(exportFormatNamed(QLatin1String(unknown)), nullptr) << unknown;
    }
    EXPECT_EQ(exportFormatOfPath("/tmp/out"), nullptr);
    EXPECT_EQ(exportFormatOfPath("/tmp/pdf"), nullptr);
    EXPECT_EQ(exportFormatOfPath("/tmp/out.pdf.doc"), nullptr);
}

TEST(ReportCommand, FileNamesFollowTheBaseName) {
    const auto& pdf = *exportFormatAt(0);
    const auto& tif = *exportFormatAt(6);
    EXPECT_EQ(proposedExportPath("/tmp/x", "Plant A", pdf), "/tmp/x/Plant A.pdf");
    EXPECT_EQ(proposedExportPath("/tmp/x", reportBaseName(""), tif),
              "/tmp/x/Dovrel Energy Project.tif");
    EXPECT_EQ(emailAttachmentPath("/tmp/x", "Plant A"), "/tmp/x/Plant A.pdf");
    EXPECT_EQ(emailAttachmentPath("/tmp/x", reportBaseName("")),
              "/tmp/x/Dovrel Energy Project.pdf");
    EXPECT_EQ(exportFileFilter(pdf), "PDF File (*.pdf)");
    EXPECT_EQ(withExportExtension("/tmp/x/a", pdf), "/tmp/x/a.pdf");
    EXPECT_EQ(withExportExtension("/tmp/x/a.PDF", pdf), "/tmp/x/a.PDF");
    EXPECT_EQ(withExportExtension("/tmp/x/a.tif", pdf), "/tmp/x/a.tif.pdf");
    EXPECT_EQ(withExportExtension("/tmp/x/a.tiff", tif), "/tmp/x/a.tiff");
    EXPECT_TRUE(overwriteQuestion("/tmp/x/a.pdf").startsWith("/tmp/x/a.pdf already exists."));
}

} // namespace
