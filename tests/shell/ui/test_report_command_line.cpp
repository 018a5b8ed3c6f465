// dovkel --report: the project file read as --results reads it and the report written in
// the chosen format with its chart pictures, leaving nothing else behind.

#include "CommandLineRun.h"
#include "ProgramCore.h"
#include "QfnShared.h"
#include "ReportWindowPort.h"
#include "TestSwitches.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// Counts page objects by matching "/Type /Page" in the raw bytes; the lookahead leaves out the
// "/Pages" tree node. Latin-1 decoding turns every byte into one character, so binary content
// cannot break the scan. Returns -1 when the file cannot be opened.
int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

// DOVKEL_PROJECT_FILES_DIR is a build-time macro naming the corpus folder, and the name is joined
// onto it.
QString corpusFile(const char* name) {
    return QDir(QStringLiteral(DOVKEL_PROJECT_FILES_DIR)).filePath(QLatin1String(name));
}

// Each test gets its own temporary directory with a settings file, a program temp folder for chart
// pictures, and an "out" folder that only the reports should fill.
class ReportCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Start() returns an empty optional on success, so any value here means start-up failed.
        ASSERT_FALSE(core.Start().has_value());
        // Chart pictures must not be left in the program's temporary folder either.
        QDir().mkpath(dir.filePath("tmp"));
        // The temp folder is placed inside dir so the tests can check it is empty after a run.
        setTempFolder(dir.filePath("tmp"));
        QDir().mkpath(dir.filePath("out"));
    }
    // Resetting the temp folder to empty keeps the setting from pointing into dir once the
    // temporary directory is removed.
    void TearDown() override { setTempFolder({}); }

    // Runs one parsed command line against the shared core with captured streams. Standard output
    // must stay empty on every run. The error text stays in errText for the assertions.
    int run(QStringList args) {
        errText.clear();
        QString outText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        const int code = RunFileCommand(ParseCommandLine(args), core, out, err, reportChartSource);
        EXPECT_EQ(outText, "");
        return code;
    }
    QString out(const char* name) const { return dir.filePath(QStringLiteral("out/") + name); }
    QStringList written() const {
        return QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // dir is declared before core because core's initialiser calls dir.filePath, and members are
    // constructed in declaration order.
    QTemporaryDir dir;
    FeatureSwitches switches = testsupport::allSwitchesOn();
    // Settings are opened read-only; the first test checks that settings.ini is never created.
    ProgramCore core{switches,
                     std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat),
                     ProgramCore::SettingsAccess::ReadOnly};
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

    // The listing is compared in name order, so any extra picture folder or leftover file beside
    // the three PDFs fails the check.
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
    // "{\rtf" is the RTF signature; here the format comes from the .rtf extension alone.
    EXPECT_TRUE(rtf.read(5) == "{\\rtf");

    // The output name has no extension, so only --format bmp chooses the format. "BM" is the
    // bitmap signature.
    ASSERT_EQ(run({"--report", project, "--output", out("page"), "--format", "bmp", "--summary"}),
              0)
        << errText.toStdString();
    QFile bmp(out("page"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bmp.read(2) == "BM");
    EXPECT_TRUE(QDir(TempFolder()).isEmpty());
}

TEST_F(ReportCommandLineTest, AProjectWithoutSystemsIsRefusedAsTheWindowDoes) {
    const QString project = corpusFile("valid_current_no_systems.DovrelEProj");
    // Exit code 1 with one prefixed error line, and nothing may be written to the out folder.
    EXPECT_EQ(run({"--report", project, "--output", out("r.pdf")}), 1);
    EXPECT_EQ(errText, "dovkel: Project does not contain any systems.\n");
    EXPECT_TRUE(written().isEmpty());
}

// The RTF document leaves FRAME1 (the frame round the system data) out, as the window's
// export does.
TEST_F(ReportCommandLineTest, RtfLeavesTheSystemDataFrameOut) {
    const QString project = corpusFile("valid_current_single.DovrelEProj");
    // Millimetres to twips at 1440 per inch and 25.4 mm per inch, rounded: 10 mm gives 566.93,
    // rounded to 567.
    const auto twips = [](double mm) { return QByteArray::number(std::lround(mm * 1440 / 25.4)); };
    // FRAME1's corner on the system data page; the PDF of the same page draws it.
    const QByteArray frame1 = "\\shpleft" + twips(10.0) + "\\shptop" + twips(31.0) + "\\shpright" +
                              twips(10.0 + 195.9) + "\\shpbottom" + twips(31.0 + 205.3);
    ASSERT_EQ(run({"--report", project, "--output", out("r.rtf"), "--no-charts"}), 0)
        << errText.toStdString();
    QFile rtf(out("r.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray document = rtf.readAll();
    EXPECT_TRUE(document.contains("System Data"));
    EXPECT_FALSE(document.contains(frame1));
    // Its neighbours are still there: the frames are written as this kind of shape.
    EXPECT_TRUE(document.contains("\\shpleft" + twips(10.0) + "\\shptop")) << "some frame at 10 mm";
}

// Names with & < > and quotes, as users type them: every chart picture of the report is
// there and well-formed, titled with the names as typed.
TEST_F(ReportCommandLineTest, NamesWithMarkupCharactersKeepEveryChart) {
    QFile corpus(corpusFile("valid_current_multi_utf8.DovrelEProj"));
    ASSERT_TRUE(corpus.open(QIODevice::ReadOnly));
    // The corpus is rewritten as text so the plant name and both system names carry markup
    // characters. The ASSERT below proves the replacements matched.
    QString text = QString::fromUtf8(corpus.readAll());
    text.replace(QString::fromUtf8("Plant Насос 泵"), QStringLiteral("Smith & Sons <Plant>"));
    text.replace(QStringLiteral("APP=Насос 泵 =, system 1"),
                 QStringLiteral("APP=Supply & Return <1>"));
    text.replace(QStringLiteral("APP=Насос 泵 =, system 2"), QStringLiteral("APP=Fan \"A\" & B"));
    ASSERT_TRUE(text.contains("Smith & Sons <Plant>") && text.contains("Fan \"A\" & B"));
    // The changed project goes into dir, not out, so the out folder holds only what the report
    // writes.
    const QString project = dir.filePath("names.DovrelEProj");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();

    ASSERT_EQ(run({"--report", project, "--output", out("names.html")}), 0)
        << errText.toStdString();
    const int systems = core.State().systemCount;
    // The HTML report puts its pictures in a folder named after the output with "_files" appended.
    const QDir pictures(out("names_files"));
    const QStringList files = pictures.entryList(QDir::Files, QDir::Name);
    // Six charts per system, the project's payback on page 1 (its system payback is the
    // first system's, one file for both pages) and the two pieces of fixed artwork.
    EXPECT_EQ(files.size(), 6 * systems + 1 + 2) << files.join(' ').toStdString();
    QStringList titles;
    for (const QString& name : files) {
        QFile picture(pictures.filePath(name));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        // Each picture is parsed as XML, and every title element is collected. hasError then
        // catches a name written unescaped, such as a bare & or <.
        QXmlStreamReader reader(picture.readAll());
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"title") {
                titles << reader.readElementText();
            }
        }
        EXPECT_FALSE(reader.hasError())
            << name.toStdString() << ": " << reader.errorString().toStdString();
    }
    EXPECT_TRUE(titles.contains("Simple Payback: Smith & Sons <Plant>"))
        << titles.join('|').toStdString();
    for (const char* system : {"Supply & Return <1>", "Fan \"A\" & B"}) {
        for (const char* chart :
             {"Simple Payback: ", "Duty Cycle: ", "Power Required: ", "Annual Energy Usage: ",
              "CO2 Emissions: ", "Annual Energy Savings: "}) {
            const QString title = QLatin1String(chart) + QString::fromUtf8(system);
            // endsWith is used so any text before the chart name in a title does not matter.
            EXPECT_TRUE(std::any_of(titles.begin(), titles.end(),
                                    [&](const QString& t) { return t.endsWith(title); }))
                << title.toStdString() << " in " << titles.join('|').toStdString();
        }
    }
}

TEST_F(ReportCommandLineTest, AFileThatCannotBeWrittenIsOneLine) {
    const QString project = corpusFile("valid_current_single.DovrelEProj");
    // The "missing" folder is never created, so writing the report must fail.
    const QString nowhere = dir.filePath("missing/r.pdf");
    EXPECT_EQ(run({"--report", project, "--output", nowhere, "--summary"}), 1);
    EXPECT_TRUE(errText.startsWith("dovkel: ")) << errText.toStdString();
    // Exactly one newline means the failure is reported as a single line.
    EXPECT_EQ(errText.count('\n'), 1);
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
