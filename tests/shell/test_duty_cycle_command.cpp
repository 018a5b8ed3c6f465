/*
 * Tests the duty-cycle command line in two layers. ParseCommandLine turns arguments into a
 * CommandLineRequest whose dutyLog holds the log path, the time and value columns and the reading
 * choices. runDutyLogCommand then reads that log and writes a table or JSON to one stream and any
 * error to the other. The parse tests check defaults, every option, the exact one-line text for
 * each mistake, and the usage text. The run tests write logs into a temporary folder, parse first,
 * and compare what each stream received.
 */
#include "CommandLine.h"
#include "NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = CommandLineRequest::Kind;

// With only a path, the columns default to the texts "1" and "2", the kind to percent and the off
// threshold to 5. There is no gap limit and no JSON.
TEST(DutyCycleCommandTest, OptionsAreReadIntoTheRequest) {
    const CommandLineRequest plain = ParseCommandLine({"--duty-cycle", "log.csv"});
    ASSERT_EQ(plain.kind, Kind::DutyCycle);
    EXPECT_EQ(plain.dutyLog.path, QStringLiteral("log.csv"));
    EXPECT_EQ(plain.dutyLog.columns.time, QStringLiteral("1"));
    EXPECT_EQ(plain.dutyLog.columns.value, QStringLiteral("2"));
    EXPECT_EQ(plain.dutyLog.choices.kind, DutyLogKind::Percent);
    EXPECT_EQ(plain.dutyLog.choices.offBelow, 5);
    EXPECT_FALSE(plain.dutyLog.choices.maxGapMinutes.has_value());
    EXPECT_FALSE(plain.dutyLog.json);

    // The path may come after an option's value, and a name with spaces, "&" and angle brackets
    // stays one argument unchanged. Decimal values with a point, such as 2500.5 and 7.5, are read
    // exactly.
    const CommandLineRequest full =
        ParseCommandLine({"--duty-cycle", "--time-column", "Zeit", "Smith & Sons <1>.csv",
                          "--value-column", "3", "--kind", "flow", "--full-flow", "2500.5",
                          "--off-below", "7.5", "--max-gap", "45", "--json"});
    // Streaming the parser's error names the cause when the kind is not DutyCycle.
    ASSERT_EQ(full.kind, Kind::DutyCycle) << full.error.toStdString();
    EXPECT_EQ(full.dutyLog.path, QStringLiteral("Smith & Sons <1>.csv"));
    EXPECT_EQ(full.dutyLog.columns.time, QStringLiteral("Zeit"));
    EXPECT_EQ(full.dutyLog.columns.value, QStringLiteral("3"));
    EXPECT_EQ(full.dutyLog.choices.kind, DutyLogKind::Flow);
    EXPECT_EQ(full.dutyLog.choices.fullFlow, 2500.5);
    EXPECT_EQ(full.dutyLog.choices.offBelow, 7.5);
    EXPECT_EQ(full.dutyLog.choices.maxGapMinutes, std::optional<double>(45));
    EXPECT_TRUE(full.dutyLog.json);

    // --base-hz is accepted only together with --kind hz, as the mistakes below show for the other
    // order.
    const CommandLineRequest hz =
        ParseCommandLine({"--duty-cycle", "log.csv", "--kind", "hz", "--base-hz", "50"});
    ASSERT_EQ(hz.kind, Kind::DutyCycle) << hz.error.toStdString();
    EXPECT_EQ(hz.dutyLog.choices.kind, DutyLogKind::Hz);
    EXPECT_EQ(hz.dutyLog.choices.baseHz, 50);
}

// Each bad command line must give Kind::Invalid with exactly the listed text. The cases cover a
// missing or doubled path, an unknown kind, and options given for the wrong kind. They also cover
// zero or negative sizes, a decimal comma ("1,5"), "nan", a percentage above 100, a missing value
// (including when the next word is another option), a repeated option and an unknown option.
TEST(DutyCycleCommandTest, MistakesAreOneLine) {
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--duty-cycle"}, "--duty-cycle needs a log file"},
        {{"--duty-cycle", "a.csv", "b.csv"}, "--duty-cycle takes one log file"},
        {{"--duty-cycle", "a.csv", "--kind", "litres"},
         "unknown kind 'litres' (percent, flow, speed, hz)"},
        {{"--duty-cycle", "a.csv", "--kind", "flow"},
         "--kind flow needs --full-flow X, the flow that is 100 %"},
        {{"--duty-cycle", "a.csv", "--full-flow", "100"}, "--full-flow is for --kind flow"},
        {{"--duty-cycle", "a.csv", "--kind", "flow", "--full-flow", "0"},
         "--full-flow must be above 0"},
        {{"--duty-cycle", "a.csv", "--kind", "flow", "--full-flow", "1,5"},
         "--full-flow takes a number, not '1,5'"},
        {{"--duty-cycle", "a.csv", "--base-hz", "50"}, "--base-hz is for --kind hz"},
        {{"--duty-cycle", "a.csv", "--kind", "hz", "--base-hz", "-50"},
         "--base-hz must be above 0"},
        {{"--duty-cycle", "a.csv", "--off-below", "150"},
         "--off-below takes a percentage from 0 to 100"},
        {{"--duty-cycle", "a.csv", "--off-below", "nan"}, "--off-below takes a number, not 'nan'"},
        {{"--duty-cycle", "a.csv", "--max-gap", "0"}, "--max-gap takes minutes above 0"},
        {{"--duty-cycle", "a.csv", "--max-gap"}, "--max-gap needs a value"},
        {{"--duty-cycle", "a.csv", "--time-column", "--json"}, "--time-column needs a value"},
        {{"--duty-cycle", "a.csv", "--kind", "hz", "--kind", "hz"}, "--kind is given twice"},
        {{"--duty-cycle", "a.csv", "--xlsx", "o.xlsx"}, "unknown option '--xlsx'"},
    };
    for (const auto& c : cases) {
        const CommandLineRequest command = ParseCommandLine(c.args);
        // The joined arguments identify which case failed.
        EXPECT_EQ(command.kind, Kind::Invalid) << c.args.join(' ').toStdString();
        EXPECT_EQ(command.error, QString::fromUtf8(c.error));
    }
}

// Each option must appear in the usage text together with its value placeholder, for example
// "--kind percent|flow|speed|hz".
TEST(DutyCycleCommandTest, HelpNamesTheOptions) {
    const QString usage = CommandLineUsage();
    for (const char* option :
         {"--duty-cycle LOG", "--time-column C", "--value-column C", "--kind percent|flow|speed|hz",
          "--full-flow X", "--base-hz F", "--off-below P", "--max-gap MINUTES"}) {
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
    }
}

class DutyCycleRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void; the path is returned whether or not the write worked.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Clearing both texts first means each call, also inside a loop, sees only its own output.
    int run(const QStringList& args) {
        outText.clear();
        errText.clear();
        const CommandLineRequest command = ParseCommandLine(args);
        EXPECT_EQ(command.kind, Kind::DutyCycle) << command.error.toStdString();
        // Both streams write into the fixture's strings, so the test reads outText and errText
        // after run returns.
        QTextStream out(&outText);
        QTextStream err(&errText);
        return runDutyLogCommand(command.dutyLog, out, err);
    }

    QTemporaryDir dir;
    QString outText;
    QString errText;
};

// A tab table of drive frequency with a header, in a file whose name needs quoting in a
// shell. 54 of 60 Hz is 90 %, 30 is 50 %, 0 is off: 2 h at 90, 1 h at 50 of 3 running.
TEST_F(DutyCycleRunTest, JsonOfAFrequencyLog) {
    // The dates are day-first, the separator is a tab, and the second reading uses a decimal comma
    // ("54,0"). The JSON's samples 4 and skipped 0 show that the comma is read as a number.
    const QString path =
        write(QStringLiteral("Smith & Sons \"Fan <1>\" 100%.tsv"), "Zeit\tFrequenz\n"
                                                                   "01.03.2026 00:00\t54\n"
                                                                   "01.03.2026 01:00\t54,0\n"
                                                                   "01.03.2026 02:00\t30\n"
                                                                   "01.03.2026 03:00\t0\n");
    // The value column is chosen by its header name, while the time column stays at its default
    // "1".
    ASSERT_EQ(run({"--duty-cycle", path, "--kind", "hz", "--value-column", "Frequenz", "--json"}),
              0)
        << errText.toStdString();
    EXPECT_TRUE(errText.isEmpty());
    const QJsonObject json = QJsonDocument::fromJson(outText.toUtf8()).object();
    const QJsonArray rows = json.value("rows").toArray();
    // Ten rows, with flow 100, 90, … 10 (100 - 10 * i). 54 Hz falls in the 90 row with 2 of the 3
    // running hours, so 67. 30 Hz falls in the 50 row with 1 of 3, so 33.
    ASSERT_EQ(rows.size(), 10);
    const int expected[10] = {0, 67, 0, 0, 0, 33, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[i].toObject().value("flow").toInt(), 100 - 10 * i);
        EXPECT_EQ(rows[i].toObject().value("time").toInt(), expected[i]) << i;
    }
    // 3 running hours of 4 logged hours is 3/4 of the year: 8760 × 0.75 = 6570.
    EXPECT_EQ(json.value("hours_per_year").toInt(), 6570);
    EXPECT_EQ(json.value("samples").toInt(), 4);
    EXPECT_EQ(json.value("skipped").toInt(), 0);
    EXPECT_TRUE(json.value("first_bad_line").isNull());
    // As expected here, each hourly reading counts for one hour. So 54, 54 and 30 give 3 running
    // hours, and the final 0 gives 1 off hour.
    EXPECT_EQ(json.value("running_hours").toDouble(), 3);
    EXPECT_EQ(json.value("off_hours").toDouble(), 1);
    EXPECT_EQ(json.value("gap_hours").toDouble(), 0);
    // The day-first log times come back as ISO date-times without a zone.
    EXPECT_EQ(json.value("first").toString(), QStringLiteral("2026-03-01T00:00:00"));
    EXPECT_EQ(json.value("last").toString(), QStringLiteral("2026-03-01T03:00:00"));
}

// Default percent kind, a comma-separated log without a header, and a non-ASCII file name. Two
// readings at 100 put all the time in the 100 row and give a full year of 8760 hours.
TEST_F(DutyCycleRunTest, TextOfAPercentLog) {
    const QString path = write(QStringLiteral("débit.csv"), "2026-03-01 00:00,100\n"
                                                            "2026-03-01 00:15,100\n");
    ASSERT_EQ(run({"--duty-cycle", path}), 0) << errText.toStdString();
    EXPECT_TRUE(outText.startsWith(QStringLiteral("Flow (%)  Time (%)\n     100       100\n")))
        << outText.toStdString();
    EXPECT_TRUE(outText.contains(QStringLiteral("Hours per year: 8760\n")));
}

// Every unusable input must exit with 1, write nothing to the output, and write exactly one error
// line that starts with "dovkel: " and the path.
TEST_F(DutyCycleRunTest, UnusableLogsAreOneLineAndExitNonZero) {
    // A named pipe exists but is not a regular file. At the end, the test expects that the run
    // never got stuck on it.
    const testsupport::NamedPipe pipe(dir.filePath("pipe.csv"));
    ASSERT_TRUE(pipe.isValid());
    const QString bad = write(QStringLiteral("bad.csv"), "Time,Flow\nx,1\ny,2\n");
    // Both readings, 0 and 1, are below the default off threshold of 5, so nothing counts as
    // running.
    const QString off = write(QStringLiteral("off.csv"), "2026-03-01 00:00,0\n"
                                                         "2026-03-01 00:15,1\n");
    const struct {
        QString path;
        const char* error;
    } cases[] = {
        {bad, ": fewer than two lines could be read as a time and a value; the first that "
              "cannot is line 2"},
        {off, ": the log shows no running time: every reading is off"},
        {dir.path(), ": is a folder"},
        {pipe.path(), ": is not a regular file"},
        {dir.filePath("missing.csv"), ": cannot be read ("},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run({"--duty-cycle", c.path}), 1);
        EXPECT_TRUE(outText.isEmpty());
        // For the missing file, only the text up to "(" is compared, since the reason that follows
        // comes from the system.
        EXPECT_TRUE(errText.startsWith("dovkel: " + c.path + QString::fromUtf8(c.error)))
            << errText.toStdString();
        EXPECT_EQ(errText.count(QLatin1Char('\n')), 1) << errText.toStdString();
    }
    EXPECT_FALSE(pipe.readerWasStuck());
}

} // namespace
