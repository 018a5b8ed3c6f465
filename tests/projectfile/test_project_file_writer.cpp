/*
 * Tests for the project file writer, which turns a ProjectWriteSource into CR LF text and saves it
 * through a temporary file. WriteFixture owns a fresh project, its settings, window data, system
 * order and a temporary folder, and registers a file error sink that collects every reported
 * message. Each test changes fixture state, then checks either the text from ProjectFileText, its
 * lines, or the bytes that WriteProjectFile or SaveProjectFileBytes left on disk. The failure
 * tests check three things: the old file keeps its contents, exactly one "File Error." is
 * reported, and no temporary file remains in the folder.
 */
#include "ProjectFileEncoding.h"
#include "ProjectFileTestSupport.h"
#include "ProjectFileWriter.h"
#include "ScopedSeparators.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

using namespace pftest;

namespace {

struct WriteFixture {
    // Project creation must succeed for any later check to mean anything, and the sink appends
    // each error text so tests can compare the whole list.
    WriteFixture() {
        EXPECT_TRUE(project.Create());
        setFileErrorSink([this](const QString& text) { fileErrors << text; });
    }
    // Clearing the sink keeps the lambda, which captures this, from being called after the fixture
    // is gone.
    ~WriteFixture() { setFileErrorSink({}); }

    // The first request for an index above systemCount raises the count to that index and applies
    // defaults to that system only. Example: system(3) then system(1) sets the count to 3, and
    // system 1 never gets defaults, because 1 < 3 is false.
    TQfnEnergySystem& system(int i) {
        TQfnEnergySystem& s = *project.System(i);
        if (systemCount < i) {
            systemCount = i;
            s.ApplyDefaults();
        }
        return s;
    }
    // Built anew on each call, so it reflects every change a test made after the fixture was
    // constructed.
    ProjectWriteSource source() {
        return ProjectWriteSource{project, systemCount, settings,
                                  window,  order,       QDate(2010, 4, 14)};
    }
    // The text ends with CR LF, so splitting keeps a trailing empty string as the last element.
    QStringList lines() { return ProjectFileText(source()).split(QStringLiteral("\r\n")); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    FeatureSwitches switches = standardSwitches();
    int systemCount = 0;
    // Members initialize in declaration order, and the project is built from switches and
    // systemCount. It must therefore stay declared after both.
    TQfnEnergyProjectAnalysis project{systemCount, switches};
    FakeSettings settings;
    ProjectReadBuffer window;
    std::vector<int> order;
    QStringList fileErrors;
    // Removed with its contents when the fixture is destroyed, after the files written by a test.
    QTemporaryDir dir;
};

// Permissions of a path for the scope, then owner read, write and search again, so the
// temporary folder can be removed.
class ScopedPermissions {
public:
    ScopedPermissions(QString path, QFileDevice::Permissions permissions) : mPath(std::move(path)) {
        EXPECT_TRUE(QFile::setPermissions(mPath, permissions));
    }
    // Restores owner read, write and search whatever was set before, and ignores the result, so a
    // failure here cannot end the test.
    ~ScopedPermissions() {
        QFile::setPermissions(mPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
    }
    // Copying is deleted so that only one object restores the path.
    ScopedPermissions(const ScopedPermissions&) = delete;
    ScopedPermissions& operator=(const ScopedPermissions&) = delete;

private:
    QString mPath;
};

// Yields an empty array when the file cannot be opened, so a missing file never equals "previous
// contents".
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ProjectFileWriter, EmptyProjectIsHeaderBlockAndProjectSectionsOnly) {
    WriteFixture f;
    // With no project name, the PROJECT header is directly followed by the next header.
    f.window.customer.projectName.clear();
    const QString text = ProjectFileText(f.source());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("\n\n")));
    // Every line end is CR LF.
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    const QStringList lines = f.lines();
    // Fatal, so the indexing below never runs past the list.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("[FILE INFO]"));
    EXPECT_EQ(lines[1], QStringLiteral("FILE TYPE  : KELVORA FILE 1.01.40"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("DATE       : ")));
    EXPECT_EQ(lines[3], QStringLiteral("[PROJECT]"));
    EXPECT_EQ(lines[4], QStringLiteral("[POWER]")); // an empty value writes the header alone
    // Counts lines made entirely of a bracketed header. A project with no systems has exactly 35
    // of them.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\[.*\\]$"))).size(), 35);
    EXPECT_FALSE(text.contains(QStringLiteral("SYSTEM ITEM")));
}

TEST(ProjectFileWriter, ProjectSectionsCarryTheSettingsInOrder) {
    WriteFixture f;
    f.window.customer.projectName = QStringLiteral("Cooling plant retrofit");
    f.window.customer.contact = QStringLiteral("A. Person");
    f.settings.currencyMode = 1;
    f.settings.currencySymbol = QStringLiteral("-");
    f.settings.customSelected = {true, false};
    f.settings.customTitle = {QStringLiteral("Mine"), QString()};
    // These two parameters become the first two values of the outlet damper line with four
    // decimals: 1.0 becomes "1.0000" and 0.0179 stays "0.0179".
    f.settings.params[42].value = 1.0;
    f.settings.params[43].value = 0.0179;
    const QString text = ProjectFileText(f.source());
    const QString expected =
        QStringLiteral("[PROJECT]\r\nCooling plant retrofit\r\n[POWER]\r\nHP\r\n"
                       "[CURRENCY MODE]\r\n1\r\n[CUSTOM CURRENCY]\r\n-\r\n"
                       "[DIMENSION MODE]\r\n0\r\n[CARBON FOOTPRINT MODE]\r\n0\r\n"
                       "[CARBON FOOTPRINT TITLE]\r\n[CFP01]\r\n0.705\r\n"
                       "[CFP02]\r\n0.419\r\n[CFP03]\r\n0.550\r\n"
                       "[CFPC1]\r\n1.000\r\n[DRIVE EFFICIENCY]\r\n97.0\r\n"
                       "[PROJECT-TYPE]\r\n0\r\n[CONTACT]\r\nA. Person\r\n");
    // The whole text is printed on failure, since a mismatch anywhere in the long expected block
    // is hard to find otherwise.
    EXPECT_TRUE(text.contains(expected)) << qPrintable(text);
    EXPECT_TRUE(
        text.contains(QStringLiteral("[CUSTOM1 EFFICIENCY SELECTED]\r\n1\r\n"
                                     "[CUSTOM2 EFFICIENCY SELECTED]\r\n0\r\n"
                                     "[CUSTOM1 TITLE]\r\nMine\r\n[CUSTOM2 TITLE]\r\n"
                                     "[OUTLET DAMPER EFFICIENCY]\r\n1.0000,0.0179,0.5000,")));
}

// A system's fixed pressure share and a drive curve that is not flat are written with one
// decimal; a share of 0 and a flat drive leave the file as it always was.
TEST(ProjectFileWriter, FixedPressureShareAndDriveCurveOnlyWhenTheyMatter) {
    using Curve = ProjectFileSettings::DriveCurve;
    // Each case gives the expected FXP line and, when not null, a stretch of drive sections that
    // must appear verbatim.
    const struct Case {
        const char* name;
        double share;
        std::optional<Curve> curve;
        const char* fxpLine; // nullptr: no FXP line
        const char* driveSections;
    } cases[] = {
        {"cube law", 0, std::nullopt, nullptr, "[DRIVE EFFICIENCY]\r\n97.0\r\n[PROJECT-TYPE]"},
        {"share", 37.5, std::nullopt, "FXP=37.5", "[DRIVE EFFICIENCY]\r\n97.0\r\n[PROJECT-TYPE]"},
        {"share rounded", 33.333, std::nullopt, "FXP=33.3", nullptr},
        {"largest share", 90, std::nullopt, "FXP=90.0", nullptr},
        {"flat curve at 95", 0, Curve{95, 95, 95, 95, 95, 95, 95, 95, 95, 95}, nullptr,
         "[DRIVE EFFICIENCY]\r\n95.0\r\n[PROJECT-TYPE]"},
        {"difference below the decimal shown", 0,
         Curve{97, 97.04, 97, 96.96, 97, 97, 97, 97, 97, 97}, nullptr,
         "[DRIVE EFFICIENCY]\r\n97.0\r\n[PROJECT-TYPE]"},
        {"falling curve", 12.5, Curve{97, 96, 95, 94, 93, 92, 91, 90, 89, 88.25}, "FXP=12.5",
         "[DRIVE EFFICIENCY]\r\n97.0\r\n[DRIVE EFFICIENCY CURVE]\r\n"
         "97.0,96.0,95.0,94.0,93.0,92.0,91.0,90.0,89.0,88.3\r\n[PROJECT-TYPE]"},
        {"only the last point differs", 0, Curve{97, 97, 97, 97, 97, 97, 97, 97, 97, 50}, nullptr,
         "[DRIVE EFFICIENCY]\r\n97.0\r\n[DRIVE EFFICIENCY CURVE]\r\n"
         "97.0,97.0,97.0,97.0,97.0,97.0,97.0,97.0,97.0,50.0\r\n[PROJECT-TYPE]"},
    };
    // Cases 'share rounded' and 'largest share' only check the FXP line and that no curve section
    // appears. In 'difference below the decimal shown', 97.04 and 96.96 both print as 97.0, so the
    // curve counts as flat.
    for (const Case& c : cases) {
        // Set per case. Every expected value uses a dot, so the writer must not follow the
        // locale's decimal comma.
        const ScopedSeparators german("de_DE"); // the file keeps its dot
        WriteFixture f;
        f.system(1).SetFixedPressureShare(c.share);
        if (c.curve) {
            f.settings.SetDriveEfficiencyCurve(*c.curve);
        }
        const QString text = ProjectFileText(f.source());
        const QStringList fxp = f.lines().filter(QRegularExpression(QStringLiteral("^FXP=")));
        EXPECT_EQ(fxp, c.fxpLine ? QStringList{QString::fromLatin1(c.fxpLine)} : QStringList{})
            << c.name;
        if (c.driveSections) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.driveSections))) << c.name << "\n"
                                                                             << qPrintable(text);
        }
        // Exactly one curve section is expected when the case's expected text contains one;
        // otherwise there is none.
        EXPECT_EQ(text.count(QStringLiteral("[DRIVE EFFICIENCY CURVE]")),
                  c.driveSections && QByteArray(c.driveSections).contains("CURVE") ? 1 : 0)
            << c.name;
    }
}

TEST(ProjectFileWriter, KeyValuesUseTheParameterDecimalsAndADotInAnyLocale) {
    const ScopedSeparators german("de_DE");
    WriteFixture f;
    TQfnEnergySystem& s = f.system(1);
    s.SetSystemName("Supply fan 1");
    s.SetDrivePrice(3000);
    s.SetMotorEfficiency(95);
    s.SetMotorRpm(1750);
    // Written as "12.3" with one decimal, whereas the price of 3000 takes no decimals and the
    // utility rate of 0.1 takes three ("0.100").
    s.SetMotorPowerHp(12.25f);
    f.window.utilityRate = 0.1;
    f.window.incentiveInterval = 0;
    const QStringList lines = f.lines();

    const std::vector<QString> expected{QStringLiteral("APP=Supply fan 1"),
                                        QStringLiteral("SPR=3000"),
                                        QStringLiteral("MEF=95.0"),
                                        QStringLiteral("URT=0.100"),
                                        QStringLiteral("MRM=1750"),
                                        QStringLiteral("MHP=12.3"),
                                        QStringLiteral("URI=0"),
                                        QStringLiteral("FPL=,,,,,,,,,;"),
                                        QStringLiteral("DTC=1,2,9,17,24,17,13,11,6,0;"),
                                        QStringLiteral("PRS=0,0,0,0,0,0,0,0,0,0;")};
    // contains compares whole lines, so each key must hold exactly the expected value.
    for (const QString& line : expected) {
        EXPECT_TRUE(lines.contains(line)) << qPrintable(line);
    }
    // With no catalog number set, not even the bare key appears.
    EXPECT_FALSE(lines.contains(QStringLiteral("CAT="))); // empty texts are left out
}

TEST(ProjectFileWriter, ItemHasFortyKeysInTableOrderAndEndsWithAnEmptyLine) {
    WriteFixture f;
    TQfnEnergySystem& s = f.system(1);
    s.SetSystemName("A");
    // The catalog number and utility name are set so that the CAT and UNM lines are written. Left
    // empty, they would be dropped and shift the forty lines checked below.
    s.SetCatalogNumber("B");
    f.window.utilityName = QStringLiteral("C");
    const QStringList lines = f.lines();
    const qsizetype start = lines.indexOf(QStringLiteral("[SYSTEM ITEM START]"));
    ASSERT_GE(start, 0);
    // START is at start, the keys run from start+1 to start+40, and END is at start+41. After it
    // come the item's empty line and the split's trailing empty string.
    ASSERT_EQ(lines.mid(start + 41, 3),
              (QStringList{QStringLiteral("[SYSTEM ITEM END]"), QString(), QString()}));
    QStringList keys;
    // Each key is the first three characters of its line.
    for (const QString& line : lines.mid(start + 1, 40)) {
        keys << line.left(3);
    }
    EXPECT_EQ(keys.join(QLatin1Char(' ')),
              QStringLiteral("APP ATP ASC ASD BYR CAT INC DME SPR PRS MHR FTC FPL DTC FLW CHU MEF "
                             "MEL MFL MNR MHP MPR MRM MVL NSY DPW HPD HPY HSL WPY ART DCH DMR URB "
                             "URI UMR UMI URP UNM URT"));
}

TEST(ProjectFileWriter, MultiSystemProjectFollowsTheTreeOrder) {
    WriteFixture f;
    for (int i = 1; i <= 3; ++i) {
        f.system(i).SetSystemName("System " + std::to_string(i));
    }
    f.window.projectMode = 1;
    // The project has systems 1 to 3, so indices 0 and 7 are skipped and the rest are written in
    // the listed order.
    f.order = {3, 1, 2, 0, 7}; // indices outside the project are not written
    const QStringList names = f.lines().filter(QStringLiteral("APP="));
    EXPECT_EQ(names, (QStringList{QStringLiteral("APP=System 3"), QStringLiteral("APP=System 1"),
                                  QStringLiteral("APP=System 2")}));

    f.window.projectMode = 0; // a single-system project writes system 1 only
    EXPECT_EQ(f.lines().filter(QStringLiteral("APP=")),
              QStringList{QStringLiteral("APP=System 1")});
}

TEST(ProjectFileWriter, TextsAreWindows1252UnlessACharacterDoesNotFit) {
    struct Case {
        const char* name;
        QString text;
        QByteArray bytes; // how the text appears in the file
    };
    // The euro sign becomes byte 0x80 and the pound sign 0xA3 in Windows-1252. Cyrillic letters
    // have no Windows-1252 byte, so that whole text, euro included, is written as UTF-8.
    const std::vector<Case> cases{
        {"euro and pound", QStringLiteral("Fan 100\u20AC \u00A3"), QByteArray("Fan 100\x80 \xA3")},
        {"cyrillic", QStringLiteral("\u041D\u0430\u0441\u043E\u0441 \u20AC"),
         QStringLiteral("\u041D\u0430\u0441\u043E\u0441 \u20AC").toUtf8()},
    };
    for (const Case& c : cases) {
        WriteFixture f;
        // toStdString gives UTF-8, which the system name setter receives.
        f.system(1).SetSystemName(c.text.toStdString());
        const QString path = f.path("enc.DovrelEProj");
        ASSERT_TRUE(WriteProjectFile(path, f.source())) << c.name;
        EXPECT_TRUE(fileBytes(path).contains("APP=" + c.bytes + "\r\n")) << c.name;
    }
}

TEST(ProjectFileWriter, WriteFailuresKeepTheOldFileAndReportFileError) {
    WriteFixture f;
    const QString existing = f.path("old.DovrelEProj");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous contents");
    }
    // The text is encoded ahead of time because SaveProjectFileBytes takes the finished bytes.
    const QByteArray bytes = EncodeProjectFileText(ProjectFileText(f.source()));

    // The commit fails after the new contents were written to the temporary file.
    EXPECT_FALSE(
        SaveProjectFileBytes(existing, bytes, [](QSaveFile& file) { file.cancelWriting(); }));
    // The cancelled commit must leave the target untouched.
    EXPECT_EQ(fileBytes(existing), QByteArray("previous contents"));
    EXPECT_EQ(f.fileErrors, QStringList{QStringLiteral("File Error.")});
    // Only the old file remains, so the failed save removed its temporary file.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("old.DovrelEProj")});

    f.fileErrors.clear();
    // A save into a folder that does not exist fails before anything is written and reports one
    // error.
    EXPECT_FALSE(WriteProjectFile(f.path("missing/folder/x.DovrelEProj"), f.source()));
    EXPECT_EQ(f.fileErrors, QStringList{QStringLiteral("File Error.")});

    // A normal save over the same file still succeeds after the failed attempts and replaces its
    // contents with the new header.
    ASSERT_TRUE(WriteProjectFile(existing, f.source()));
    EXPECT_TRUE(fileBytes(existing).startsWith("[FILE INFO]\r\n"));
}

// A folder that takes no new file: the temporary file of the save cannot be made, and the
// save must not fall back to writing over the old file in place.
TEST(ProjectFileWriter, UnwritableFolderKeepsTheOldFile) {
    WriteFixture f;
    const QString folder = f.path("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = folder + QStringLiteral("/p.DovrelEProj");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous contents");
    }
    // Read and search only: existing files can be opened, but no new entry can be made in the
    // folder.
    const ScopedPermissions locked(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Checks whether the lock actually binds; if the probe opens, it is removed and the test is
    // skipped.
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "file permissions do not bind this user (root writes anywhere); "
                        "OverlongNameKeepsTheOldFile covers a folder refusing the save's "
                        "temporary file for every user";
    }
    EXPECT_FALSE(WriteProjectFile(existing, f.source()));
    EXPECT_EQ(fileBytes(existing), QByteArray("previous contents"));
    EXPECT_EQ(f.fileErrors, QStringList{QStringLiteral("File Error.")});
}

// The same for every user, root included: a name at the longest a folder takes leaves no
// room for the name of the save's temporary file beside it.
TEST(ProjectFileWriter, OverlongNameKeepsTheOldFile) {
    WriteFixture f;
    // 243 characters plus the 12 of ".DovrelEProj" make 255, so any longer temporary name beside
    // it is refused.
    const QString name = QString(255 - 12, QLatin1Char('p')) + QStringLiteral(".DovrelEProj");
    const QString existing = f.dir.filePath(name);
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << "the file system takes 255 bytes";
        file.write("previous contents");
    }
    EXPECT_FALSE(WriteProjectFile(existing, f.source()));
    EXPECT_EQ(fileBytes(existing), QByteArray("previous contents"));
    EXPECT_EQ(f.fileErrors, QStringList{QStringLiteral("File Error.")});
    // No partial temporary file may be left beside the original.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{name}) << "nothing left over";
}

namespace {

// Holds for every user, root included: nothing can be created below a regular file.
TEST(ProjectFileWriter, FolderThatCannotHoldFilesReportsFileError) {
    // An empty regular file whose path is then used as a folder.
    WriteFixture f;
    const QString notAFolder = f.path("plain-file");
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString target = notAFolder + QStringLiteral("/p.DovrelEProj");
    EXPECT_FALSE(WriteProjectFile(target, f.source()));
    // The target must not appear, and the failure is reported once.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(f.fileErrors, QStringList{QStringLiteral("File Error.")});
}

} // namespace
