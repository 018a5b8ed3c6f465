/*
 * Tests ParseCommandLine, which turns an argument list into a CommandLineRequest whose kind picks
 * GUI, version, help, check, results, report or invalid, and ProjectFileProblem, which judges a
 * path before any reading. Each table row parses its arguments and compares the kind, file, flags,
 * output paths and report choices. Invalid requests are checked only for a non-empty error or a
 * matching phrase in it. The file-problem tests build a text file, a binary file, a folder, a
 * named pipe and a missing path in a temporary folder, and each must give its own one-line
 * message.
 */
#include "CommandLine.h"
#include "NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = CommandLineRequest::Kind;

// Options may come before or after the project file, as the row with '--json' ahead of 'b' shows,
// and an empty argument list opens the GUI with no file.
TEST(CommandLineTest, OptionsAndStartUpFile) {
    struct Case {
        QStringList args;
        Kind kind;
        QString file;
        bool json;
    } const cases[] = {
        {{}, Kind::Gui, "", false},
        {{"--version"}, Kind::Version, "", false},
        {{"--help"}, Kind::Help, "", false},
        {{"--check", "a.DovrelEProj"}, Kind::Check, "a.DovrelEProj", false},
        {{"--results", "a.DovrelEProj"}, Kind::Results, "a.DovrelEProj", false},
        {{"--results", "a.DovrelEProj", "--json"}, Kind::Results, "a.DovrelEProj", true},
        {{"--results", "--json", "b"}, Kind::Results, "b", true},
        // A path with blanks that arrives in pieces is rebuilt.
        {{"/home/x/My", "Plant", "A.DovrelEProj"},
         Kind::Gui,
         "/home/x/My Plant A.DovrelEProj",
         false},
        {{"--check"}, Kind::Invalid, "", false},
        {{"--check", "a", "b"}, Kind::Invalid, "", false},
        {{"--check", "a", "--json"}, Kind::Invalid, "", false},
        {{"--frobnicate"}, Kind::Invalid, "", false},
    };
    for (const auto& c : cases) {
        const CommandLineRequest command = ParseCommandLine(c.args);
        // The joined arguments are streamed into the failure message, which names the failing row
        // in a loop that otherwise gives no case index.
        EXPECT_EQ(command.kind, c.kind) << c.args.join(' ').toStdString();
        // An invalid request is checked only for an error text, so the file and json of those rows
        // are never compared.
        if (c.kind == Kind::Invalid) {
            EXPECT_FALSE(command.error.isEmpty());
        } else {
            EXPECT_EQ(command.file, c.file) << c.args.join(' ').toStdString();
            EXPECT_EQ(command.json, c.json) << c.args.join(' ').toStdString();
        }
    }
}

// The --xlsx and --csv outputs belong to --results alone and may stand on either side of the
// project file; each takes one non-empty value and may be given at most once.
TEST(CommandLineTest, SpreadsheetOutputsOfResults) {
    struct Case {
        QStringList args;
        QString xlsx;
        QString csv;
        bool json;
    } const cases[] = {
        {{"--results", "a", "--xlsx", "out.xlsx"}, "out.xlsx", "", false},
        {{"--results", "--csv", "out.csv", "a"}, "", "out.csv", false},
        {{"--results", "a", "--csv", "o.csv", "--xlsx", "o.xlsx", "--json"},
         "o.xlsx",
         "o.csv",
         true},
    };
    for (const auto& c : cases) {
        const CommandLineRequest command = ParseCommandLine(c.args);
        ASSERT_EQ(command.kind, Kind::Results) << command.error.toStdString();
        EXPECT_EQ(command.file, "a");
        EXPECT_EQ(command.xlsxFile, c.xlsx);
        EXPECT_EQ(command.csvFile, c.csv);
        EXPECT_EQ(command.json, c.json);
    }
    // These rows are refused: a missing value, an option taken as a value, an empty path, a
    // repeated option, a spreadsheet output on --check, and '--results --xlsx x', where x is taken
    // as the workbook path and no project file is left.
    const QStringList invalid[] = {
        {"--results", "a", "--xlsx"},     {"--results", "a", "--csv", "--json"},
        {"--results", "a", "--xlsx", ""}, {"--results", "a", "--xlsx", "x", "--xlsx", "y"},
        {"--check", "a", "--xlsx", "x"},  {"--results", "--xlsx", "x"},
    };
    for (const QStringList& args : invalid) {
        const CommandLineRequest command = ParseCommandLine(args);
        EXPECT_EQ(command.kind, Kind::Invalid) << args.join(' ').toStdString();
        EXPECT_FALSE(command.error.isEmpty());
    }
}

// The format comes from --format or else from the output's extension, without regard to case, as
// 'R.TIFF' gives Tif. --summary clears fullReport, and --charts picks chart pages by their 1-based
// numbers.
TEST(CommandLineTest, ReportOutputFormatAndChoices) {
    using Charts = std::array<bool, ChartPageCount>;
    // This is the expected selection when --charts is absent: every chart page is on.
    constexpr Charts all{true, true, true, true, true, true};
    struct Case {
        QStringList args;
        const char* output;
        ReportFormat format;
        bool full;
        bool systemData;
        bool chartPages;
        Charts charts;
    } const cases[] = {
        {{"--report", "a", "--output", "r.pdf"}, "r.pdf", ReportFormat::Pdf, true, true, true, all},
        {{"--report", "a", "--output", "R.TIFF"},
         "R.TIFF",
         ReportFormat::Tif,
         true,
         true,
         true,
         all},
        {{"--output", "r", "--format", "rtf"}, "r", ReportFormat::Rtf, true, true, true, all},
        // --format wins over the extension.
        {{"--output", "r.pdf", "--format", "jpeg"},
         "r.pdf",
         ReportFormat::Jpg,
         true,
         true,
         true,
         all},
        {{"--output", "r.html", "--summary"}, "r.html", ReportFormat::Html, false, true, true, all},
        {{"--output", "r.gif", "--no-system-data"},
         "r.gif",
         ReportFormat::Gif,
         true,
         false,
         true,
         all},
        {{"--output", "r.bmp", "--no-charts"}, "r.bmp", ReportFormat::Bmp, true, true, false, all},
        {{"--output", "r.pdf", "--charts", "1,3"},
         "r.pdf",
         ReportFormat::Pdf,
         true,
         true,
         true,
         Charts{true, false, true, false, false, false}},
        {{"--charts", "6, 2", "--output", "r.pdf"},
         "r.pdf",
         ReportFormat::Pdf,
         true,
         true,
         true,
         Charts{false, true, false, false, false, true}},
        // The summary page alone has no sections to choose.
        {{"--summary", "--no-system-data", "--no-charts", "--output", "r.pdf"},
         "r.pdf",
         ReportFormat::Pdf,
         false,
         false,
         false,
         all},
    };
    // Rows that do not start with --report get '--report a' put in front, so each expects file
    // 'a'. For example, '--charts 6, 2' sets indexes 5 and 1, because numbers are 1-based and a
    // blank after the comma is allowed.
    for (const auto& c : cases) {
        QStringList args = c.args;
        if (args.front() != "--report") {
            args = QStringList{"--report", "a"} + args;
        }
        const CommandLineRequest command = ParseCommandLine(args);
        // ASSERT leaves the whole test on the first wrong kind, because the field checks after it
        // would only repeat that failure.
        ASSERT_EQ(command.kind, Kind::Report)
            << args.join(' ').toStdString() << ": " << command.error.toStdString();
        EXPECT_EQ(command.file, "a");
        EXPECT_EQ(command.reportOutput, c.output);
        EXPECT_EQ(command.reportFormat, c.format) << args.join(' ').toStdString();
        EXPECT_EQ(command.reportChoices.fullReport, c.full);
        EXPECT_EQ(command.reportChoices.systemData, c.systemData);
        EXPECT_EQ(command.reportChoices.chartPages, c.chartPages);
        EXPECT_EQ(command.reportChoices.charts, c.charts) << args.join(' ').toStdString();
    }
}

// Each report mistake must give an Invalid request whose error contains the listed phrase. The
// match is by substring, so only the key words are fixed.
TEST(CommandLineTest, ReportMistakesAreOneLine) {
    // A word that looks like an option after --output counts as a missing value. An empty item in
    // '1,,2' fails the chart range check like 0, 7 or 'x'. Dropping both system data and charts
    // from a full report is refused, while the earlier --summary row allows it.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--report"}, "needs a project file"},
        {{"--report", "--output", "r.pdf"}, "needs a project file"},
        {{"--report", "a"}, "needs --output"},
        {{"--report", "a", "--output"}, "--output needs a value"},
        {{"--report", "a", "--output", "--summary"}, "--output needs a value"},
        {{"--report", "a", "--output", "r.pdf", "--output", "s.pdf"}, "given twice"},
        {{"--report", "a", "b", "--output", "r.pdf"}, "one project file"},
        {{"--report", "a", "--output", "r.doc"}, "not known from its extension"},
        {{"--report", "a", "--output", "report"}, "not known from its extension"},
        {{"--report", "a", "--output", "r.pdf", "--format", "docx"}, "unknown report format"},
        {{"--report", "a", "--output", "r.pdf", "--charts", "0"}, "chart numbers 1 to 6"},
        {{"--report", "a", "--output", "r.pdf", "--charts", "7"}, "chart numbers 1 to 6"},
        {{"--report", "a", "--output", "r.pdf", "--charts", "1,,2"}, "chart numbers 1 to 6"},
        {{"--report", "a", "--output", "r.pdf", "--charts", "x"}, "chart numbers 1 to 6"},
        {{"--report", "a", "--output", "r.pdf", "--charts", "1", "--charts", "2"}, "twice"},
        {{"--report", "a", "--output", "r.pdf", "--charts", "1", "--no-charts"}, "exclude"},
        {{"--report", "a", "--output", "r.pdf", "--no-system-data", "--no-charts"},
         "system data or chart pages"},
        {{"--report", "a", "--output", "r.pdf", "--json"}, "unknown option '--json'"},
        {{"--results", "a", "--summary"}, "unknown option '--summary'"},
    };
    for (const auto& [args, error] : cases) {
        const CommandLineRequest command = ParseCommandLine(args);
        EXPECT_EQ(command.kind, Kind::Invalid) << args.join(' ').toStdString();
        EXPECT_TRUE(command.error.contains(QLatin1String(error)))
            << args.join(' ').toStdString() << ": " << command.error.toStdString();
    }
    // The usage text must show the report form with its required --output.
    EXPECT_TRUE(CommandLineUsage().contains("--report FILE --output OUT"));
}

// ProjectFileProblem gives an empty string for a readable regular project file, and otherwise
// 'path: reason', found before the contents are parsed.
TEST(CommandLineTest, FileProblemsAreNamedBeforeReading) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath("ok.DovrelEProj");
    const QString binary = dir.filePath("image.DovrelEProj");
    // A file that starts with a section header passes, while one that starts with non-text bytes
    // is called binary. The explicit length 6 keeps the embedded zero bytes in the QByteArray.
    for (const auto& [path, bytes] : {std::pair{text, QByteArray("[DIMENSION MODE]\r\n")},
                                      std::pair{binary, QByteArray("PK\x03\x04\0\0", 6)}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The pipe must never block this test; readerWasStuck at the end must still be false after the
    // check has run.
    const testsupport::NamedPipe pipe(dir.filePath("pipe.DovrelEProj"));
    ASSERT_TRUE(pipe.isValid());

    struct Case {
        QString path;
        const char* problem; // empty: none
    } const cases[] = {
        {text, ""},
        {binary, ": is not a project file (binary data)"},
        {dir.path(), ": is a folder, not a project file"},
        {dir.filePath("missing"), ": no such file"},
        // Read, these would wait for a writer or never end.
        {pipe.path(), ": is not a regular file"},
        {QStringLiteral("/dev/zero"), ": is not a regular file"},
    };
    for (const Case& c : cases) {
        // An empty problem means an empty QString is expected; otherwise the path is followed by
        // the suffix, so dir/missing gives 'dir/missing: no such file'.
        const QString expected = *c.problem == '\0' ? QString() : c.path + QLatin1String(c.problem);
        // Both sides are compared as std::string, so a mismatch prints both texts.
        EXPECT_EQ(ProjectFileProblem(c.path).toStdString(), expected.toStdString());
    }
    EXPECT_FALSE(pipe.readerWasStuck());
}

// All permissions are removed after the write, so an ordinary user cannot open the file for
// reading. The probe skips the test where the open still succeeds.
TEST(CommandLineTest, AnUnreadableFileIsNamed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unreadable = dir.filePath("locked.DovrelEProj");
    {
        QFile f(unreadable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::Permissions{}));
    if (QFile probe(unreadable); probe.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "file permissions do not bind this user (root reads any file)";
    }
    // Only the prefix up to the opening parenthesis is fixed; the reason inside it is left open.
    EXPECT_TRUE(ProjectFileProblem(unreadable).startsWith(unreadable + ": cannot be read ("))
        << ProjectFileProblem(unreadable).toStdString();
}

} // namespace
