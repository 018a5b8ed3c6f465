/*
 * Tests RunFileCommand, which carries out a parsed request against a ProgramCore, writes to an
 * output and an error text stream, and returns 0 on success or 1 on failure. The CommandRunTest
 * fixture starts a core on a settings file inside a temporary folder and can save a one-system
 * project through that core. Its run helper clears both captured texts, then parses and runs each
 * argument list. The tests cover --check and --results as text, JSON, workbook and CSV, the system
 * order in written results, report refusals made before writing, one-line errors for bad inputs,
 * read-only settings access and the limit on system count.
 */
#include "CommandLineRun.h"

#include "ApplicationTypes.h"
#include "FeatureSwitches.h"
#include "NamedPipe.h"
#include "ProgramCore.h"
#include "QfnShared.h"
#include "ScopedSeparators.h"
#include "TestSwitches.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A system of the given power that runs around the clock all year on a 95 % motor.
void runAllYear(TQfnEnergySystem& s, float horsePower) {
    // The schedule covers 24 × 7 × 52 = 8736 hours a year, and efficiency is given as a
    // percentage.
    s.SetHoursPerDay(24);
    s.SetDaysPerWeek(7);
    s.SetWeeksPerYear(52);
    s.SetMotorPowerHp(horsePower);
    s.SetMotorEfficiency(95);
    s.SetUtilityRate(0.1f);
}

// A program core on a temporary settings store, so no test touches the user's settings.
class CommandRunTest : public ::testing::Test {
protected:
    // Start returns an empty optional on success, so has_value() means it failed, and the ASSERT
    // then stops the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(core.Start().has_value());
    }

    // A saved single-system fan project.
    QString writeProject(const QString& name) {
        // Systems are numbered from 1. The project is set to one system with mode 0, and
        // PushSettings is called before WriteFile; both must succeed.
        auto& s = *core.Project().System(1);
        runAllYear(s, 50);
        s.SetDrivePrice(3000);
        s.SetFlowType(1);
        core.State().systemCount = 1;
        core.State().mode = 0;
        core.ReadBuffer().customer.projectName = QStringLiteral("Plant A");
        EXPECT_TRUE(core.Project().PushSettings());
        const QString path = dir.filePath(name);
        EXPECT_TRUE(core.WriteFile(path));
        return path;
    }
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Each run starts from empty captured texts, so outText and errText hold only that command's
    // output. The local streams flush when they go out of scope after RunFileCommand returns.
    int run(const QStringList& args) {
        outText.clear();
        errText.clear();
        QTextStream out(&outText);
        QTextStream err(&errText);
        return RunFileCommand(ParseCommandLine(args), core, out, err);
    }

    const ScopedSeparators english; // the printed results have thousand separators
    // dir is declared before core because core's initializer calls dir.filePath, and members are
    // built in the order they are declared.
    QTemporaryDir dir;
    FeatureSwitches switches = testsupport::standardSwitches();
    ProgramCore core{switches,
                     std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat)};
    QString outText;
    QString errText;
};

// The 10 hp change comes after the save and after the energy is taken. Matching
// existing_energy_kwh within 1e-6 therefore shows that --results reads the saved file and not the
// live project.
TEST_F(CommandRunTest, CheckAndResultsOfASavedProject) {
    const QString path = writeProject("plant.DovrelEProj");
    const double energy = core.Project().ProjectEnergy(3);
    core.Project().System(1)->SetMotorPowerHp(10); // what was saved must come back

    EXPECT_EQ(run({"--check", path}), 0);
    EXPECT_EQ(outText, "OK\n");

    EXPECT_EQ(run({"--results", path, "--json"}), 0) << errText.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(outText.toUtf8()).object();
    EXPECT_EQ(json["project"]["name"].toString(), "Plant A");
    EXPECT_EQ(json["project"]["system_count"].toInt(), 1);
    EXPECT_NEAR(json["project"]["existing_energy_kwh"].toDouble(), energy, 1e-6);
    EXPECT_EQ(json["systems"].toArray().size(), 1);

    // Without --json the text results are printed, and only the project name is looked for.
    EXPECT_EQ(run({"--results", path}), 0);
    EXPECT_TRUE(outText.contains("Plant A")) << outText.toStdString();
}

// Written to an output device (standard output), the JSON goes out as bytes in pieces; it
// must be the very text a text stream receives.
TEST_F(CommandRunTest, JsonToAnOutputDeviceIsTheSameText) {
    const QString path = writeProject("plant.DovrelEProj");
    ASSERT_EQ(run({"--results", path, "--json"}), 0);
    const QString asText = outText;

    // A QBuffer serves as the output device. out.flush pushes out any text the stream still holds
    // before the bytes are decoded and compared with the text-stream run.
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    QTextStream out(&device);
    QTextStream err(&errText);
    EXPECT_EQ(RunFileCommand(ParseCommandLine({"--results", path, "--json"}), core, out, err), 0);
    out.flush();
    EXPECT_FALSE(asText.isEmpty());
    EXPECT_EQ(QString::fromUtf8(device.data()), asText);
}

TEST_F(CommandRunTest, ResultsToAWorkbookAndACsvFile) {
    const QString path = writeProject("plant.DovrelEProj");
    const QString xlsx = dir.filePath("plant.xlsx");
    const QString csv = dir.filePath("plant.csv");
    // With only file outputs and no --json, nothing is printed on either stream.
    EXPECT_EQ(run({"--results", path, "--xlsx", xlsx, "--csv", csv}), 0) << errText.toStdString();
    EXPECT_EQ(outText, "");
    EXPECT_EQ(errText, "");
    QFile workbook(xlsx);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // Only the leading bytes of each file are checked: the workbook's four-byte start and the
    // CSV's three-byte start.
    EXPECT_TRUE(workbook.read(4) == QByteArray("PK\x03\x04", 4));
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QByteArray bytes = table.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The header, ten rows of the one system and seven project rows.
    EXPECT_EQ(bytes.count("\r\n"), 1 + 10 + 7);
    EXPECT_TRUE(bytes.contains("Plant A"));

    // With --json the results are printed as well.
    EXPECT_EQ(run({"--results", path, "--csv", csv, "--json"}), 0);
    EXPECT_EQ(QJsonDocument::fromJson(outText.toUtf8())["project"]["name"].toString(), "Plant A");

    // The parent folder does not exist, so writing fails. The run must exit 1, give one error line
    // that starts with the program prefix and the path, and leave no file behind.
    const QString nowhere = dir.filePath("missing/plant.xlsx");
    EXPECT_EQ(run({"--results", path, "--xlsx", nowhere}), 1);
    EXPECT_TRUE(errText.startsWith("dovkel: " + nowhere)) << errText.toStdString();
    EXPECT_EQ(errText.count('\n'), 1);
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A file whose systems are not grouped by type, as a hand-made one may be: the workbook and
// the report list them as the project window's tree does, fans before pumps.
TEST(CommandRunOrder, SystemsAreListedInTheWindowsTreeOrder) {
    // This test builds its own core with every switch on, outside the fixture.
    QTemporaryDir dir;
    FeatureSwitches switches = testsupport::allSwitchesOn();
    ProgramCore core{switches,
                     std::make_unique<TReg>(dir.filePath("settings.ini"), QSettings::IniFormat)};
    ASSERT_FALSE(core.Start().has_value());
    const std::pair<const char*, int> systems[] = {
        {"Pump A", ApplicationPump}, {"Fan B", ApplicationFan}, {"Pump C", ApplicationPump}};
    int index = 0;
    // Systems 1 to 3 become Pump A, Fan B and Pump C; index is pre-incremented because systems are
    // numbered from 1.
    for (const auto& [name, type] : systems) {
        auto& s = *core.Project().System(++index);
        s.ApplyDefaults();
        s.SetSystemName(name);
        s.SetApplicationType(type);
        runAllYear(s, 20);
    }
    core.State().systemCount = 3;
    core.State().mode = 1;
    // The saved order is file order 1, 2, 3. After the run the core's order is 2, 1, 3: the fan
    // comes first and the pumps keep their relative order.
    core.SetSystemOrder({1, 2, 3});
    const QString path = dir.filePath("mixed.DovrelEProj");
    ASSERT_TRUE(core.WriteFile(path));

    const QString csv = dir.filePath("mixed.csv");
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    ASSERT_EQ(RunFileCommand(ParseCommandLine({"--results", path, "--csv", csv}), core, out, err),
              0)
        << errText.toStdString();
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(table.readAll());
    const qsizetype fan = text.indexOf(QStringLiteral("Fan B"));
    const qsizetype pumpA = text.indexOf(QStringLiteral("Pump A"));
    const qsizetype pumpC = text.indexOf(QStringLiteral("Pump C"));
    ASSERT_GE(fan, 0);
    EXPECT_LT(fan, pumpA);
    EXPECT_LT(pumpA, pumpC);
    // RunFileCommand leaves the regrouped order in the core, and the CSV rows follow that order.
    EXPECT_EQ(core.SystemOrder(), (std::vector<int>{2, 1, 3})) << "the report's print order";
}

// The report's files are written with a GUI application (see the shell window tests);
// here the failures found before anything is written.
TEST_F(CommandRunTest, ReportRefusalsBeforeWriting) {
    const QString missing = dir.filePath("missing.DovrelEProj");
    // A missing project gives exactly one line made of the program prefix, the path and the
    // reason.
    EXPECT_EQ(run({"--report", missing, "--output", dir.filePath("r.pdf")}), 1);
    EXPECT_EQ(errText, "dovkel: " + missing + ": no such file\n");

    // A report never replaces the project it is made of, whatever the format.
    const QString path = writeProject("plant.DovrelEProj");
    // These are the bytes before the refused run; a failed open gives an empty array, which the
    // later comparison would then fail on.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // An output equal to the project path is refused even with an explicit format and --summary,
    // and the project's bytes must stay the same.
    EXPECT_EQ(run({"--report", path, "--output", path, "--format", "pdf", "--summary"}), 1);
    EXPECT_TRUE(errText.contains("would replace the project file")) << errText.toStdString();
    EXPECT_EQ(errText.count('\n'), 1);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(outText, "");
}

TEST_F(CommandRunTest, EveryFailureIsOneClearLineAndANonZeroExit) {
    const testsupport::NamedPipe pipe(dir.filePath("pipe.DovrelEProj"));
    ASSERT_TRUE(pipe.isValid());
    // name labels a failure, path is the input, and says is a phrase the single error line must
    // contain.
    struct Case {
        const char* name;
        QString path;
        const char* says;
    } const cases[] = {
        {"missing", dir.filePath("none.DovrelEProj"), "no such file"},
        {"folder", dir.path(), "folder"},
        {"binary",
         writeBytes("bin.DovrelEProj", QByteArray("\x7f"
                                                  "ELF\0\0\0",
                                                  7)),
         "binary"},
        {"faulty",
         writeBytes("bad.DovrelEProj",
                    "[CURRENCY MODE]\r\n1\r\n[DIMENSION MODE]\r\n0\r\n[POWER]\r\nHP\r\n"
                    "[SYSTEM ITEM START]\r\nMRM=-5\r\n"),
         "Error: LINE"},
        {"unknown layout", writeBytes("odd.DovrelEProj", "[POWER]\r\nHP\r\n"), "not recognised"},
        {"named pipe", pipe.path(), "is not a regular file"},
        {"device", QStringLiteral("/dev/zero"), "is not a regular file"},
    };
    // Each input runs through both --check and --results; each run must exit 1, write one error
    // line and print nothing to the output stream.
    for (const auto& c : cases) {
        for (const char* option : {"--check", "--results"}) {
            EXPECT_EQ(run({option, c.path}), 1) << c.name;
            EXPECT_TRUE(errText.contains(c.says)) << c.name << ": " << errText.toStdString();
            EXPECT_EQ(errText.count('\n'), 1) << c.name << ": " << errText.toStdString();
            EXPECT_TRUE(outText.isEmpty()) << c.name;
        }
    }
    // Neither command may have blocked on the pipe.
    EXPECT_FALSE(pipe.readerWasStuck());
}

// A query reads the user's settings and leaves them exactly as they were: no Save step, no
// repair of a value it cannot read, even when the file's project settings differ.
TEST_F(CommandRunTest, QueriesLeaveTheSettingsFileUntouched) {
    const QString project = writeProject("plant.DovrelEProj");
    QByteArray file;
    {
        QFile f(project);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        file = f.readAll();
    }
    // The file's own settings: metric units and the pound sign.
    file.replace("[DIMENSION MODE]\r\n0", "[DIMENSION MODE]\r\n1");
    file.replace("[CURRENCY MODE]\r\n1", "[CURRENCY MODE]\r\n2");
    // Asserting the new values ensures both replacements matched; otherwise the queries would run
    // with the file's original settings.
    ASSERT_TRUE(file.contains("[DIMENSION MODE]\r\n1") && file.contains("[CURRENCY MODE]\r\n2"));
    const QString metricProject = writeBytes("metric.DovrelEProj", file);

    // Written by hand: any rewrite by the settings store would change its bytes.
    const QByteArray settings = "; the user's own settings\n"
                                "[SETUP]\n"
                                "PROGRAM\\L1 = 0\n"
                                "PROGRAM\\DS = 0\n"
                                "USER\\PREP = Jo\n"
                                "CARBONFP2\\CBFPCONV1 = -1\n";
    const QString settingsPath = writeBytes("user.ini", settings);
    // The modification time is set back, so any write, even of the same bytes, would show in
    // lastModified.
    const QDateTime longAgo(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile f(settingsPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    // A second core runs on the hand-written file with ReadOnly access, and the fixture's core is
    // left as it is.
    ProgramCore query(switches, std::make_unique<TReg>(settingsPath, QSettings::IniFormat),
                      ProgramCore::SettingsAccess::ReadOnly);
    ASSERT_FALSE(query.Start().has_value());
    const auto runQuery = [&](const QStringList& args) {
        outText.clear();
        errText.clear();
        QTextStream out(&outText);
        QTextStream err(&errText);
        return RunFileCommand(ParseCommandLine(args), query, out, err);
    };
    EXPECT_EQ(runQuery({"--check", metricProject}), 0) << errText.toStdString();
    EXPECT_EQ(runQuery({"--results", metricProject, "--json"}), 0) << errText.toStdString();
    EXPECT_EQ(runQuery({"--results", metricProject}), 0) << errText.toStdString();
    // The file's settings are in force for its results, in memory only.
    EXPECT_TRUE(outText.contains("Weight Units: Metric")) << outText.toStdString();
    // Currency mode 2 and a drive price of 3000 print as the pound sign and '3,000'; the separator
    // comes from the English separators the fixture holds.
    EXPECT_TRUE(outText.contains(QString::fromUtf8("Equipment Cost: \u00a3 3,000")))
        << outText.toStdString();

    QFile f(settingsPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both the bytes and the modification time must be unchanged after all three queries.
    EXPECT_EQ(f.readAll().toStdString(), settings.toStdString());
    EXPECT_EQ(QFileInfo(settingsPath).lastModified().toString(Qt::ISODateWithMs).toStdString(),
              longAgo.toString(Qt::ISODateWithMs).toStdString());
}

// The file has 251 empty system blocks, one more than the limit the error names, and --check must
// exit 1 with that limit in its message.
TEST_F(CommandRunTest, MoreThan250SystemsIsNamed) {
    QByteArray text = "[CURRENCY MODE]\r\n1\r\n[DIMENSION MODE]\r\n0\r\n[POWER]\r\nHP\r\n";
    for (int i = 0; i < 251; ++i) {
        text += "[SYSTEM ITEM START]\r\n[SYSTEM ITEM END]\r\n";
    }
    EXPECT_EQ(run({"--check", writeBytes("big.DovrelEProj", text)}), 1);
    EXPECT_TRUE(errText.contains("more than 250 systems")) << errText.toStdString();
}

} // namespace
