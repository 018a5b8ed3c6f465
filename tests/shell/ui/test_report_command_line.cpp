// dovkel --report: the project file read as --results reads it and the report written in
// the chosen format with its chart pictures, leaving nothing else behind.

#include "QfnCommandLineRun.h"
#include "QfnShared.h"
#include "ReportWindowPort.h"
#include "TQfnProgramCore.h"
#include "TestSwitches.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

QString corpusFile(const char* name) {
    return QDir(QStringLiteral(DOVKEL_PROJECT_FILES_DIR)).filePath(QLatin1String(name));
}

class ReportCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(core.Start().has_value());
        // Chart pictures must not be left in the program's temporary folder either.
        QDir().mkpath(dir.filePath("tmp"));
        setTempFolder(dir.filePath("tmp"));
        QDir().mkpath(dir.filePath("out"));
    }
    void TearDown() override { setTempFolder({}); }

    int run(QStringList args) {
        errText.clear();
        QString outText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        const int code = RunFileCommand(ParseCommandLine(args), core, out, err, reportChartWriter);
        EXPECT_EQ(outText, "");
        return code;
    }
    QString out(const char* name) const { return dir.filePath(QStringLiteral("out/") + name); }
    QStringList written() const {
        return QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    TQfnFeatureSwitches switches = testsupport::allSwitchesOn();
    TQfnProgramCore core{switches,
                         std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat),
                         TQfnProgramCore::SettingsAccess::ReadOnly};
    QString errText;
};

TEST_F(ReportCommandLineTest, PdfOfTheFullReportAndOfTheSummaryPage) {
    const QString project = corpusFile("valid_current_multi_utf8.DovrelEProj");
    ASSERT_EQ(run({"--report", project, "--output", out("full.pdf")}), 0) << errText.toStdString();
    const int systems = core.State().systemCount;
    ASSERT_GE(systems, 2);
    // Page 1, then per system its data page and three chart pages (all six charts).
    EXPECT_EQ(pdfPageCount(out("full.pdf")), 1 + systems * 4);

    ASSERT_EQ(run({"--report", project, "--output", out("summary.pdf"), "--summary"}), 0);
    EXPECT_EQ(pdfPageCount(out("summary.pdf")), 1);

    ASSERT_EQ(run({"--report", project, "--output", out("charts.pdf"), "--no-system-data",
                   "--charts", "1,4"}),
              0);
    EXPECT_EQ(pdfPageCount(out("charts.pdf")), 1 + systems);

    EXPECT_EQ(written(), QStringList({"charts.pdf", "full.pdf", "summary.pdf"}));
    EXPECT_TRUE(QDir(TempFolder()).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("settings.ini")));
}

TEST_F(ReportCommandLineTest, FormatFromTheExtensionOrTheOption) {
    const QString project = corpusFile("valid_current_single.DovrelEProj");
    ASSERT_EQ(run({"--report", project, "--output", out("r.rtf"), "--summary"}), 0)
        << errText.toStdString();
    QFile rtf(out("r.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.read(5) == "{\\rtf");

    ASSERT_EQ(run({"--report", project, "--output", out("page"), "--format", "bmp", "--summary"}),
              0)
        << errText.toStdString();
    QFile bmp(out("page"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bmp.read(2) == "BM");
    EXPECT_TRUE(QDir(TempFolder()).isEmpty());
}

TEST_F(ReportCommandLineTest, AFileThatCannotBeWrittenIsOneLine) {
    const QString project = corpusFile("valid_current_single.DovrelEProj");
    const QString nowhere = dir.filePath("missing/r.pdf");
    EXPECT_EQ(run({"--report", project, "--output", nowhere, "--summary"}), 1);
    EXPECT_TRUE(errText.startsWith("dovkel: ")) << errText.toStdString();
    EXPECT_EQ(errText.count('\n'), 1);
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
