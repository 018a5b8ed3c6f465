/*
 * Checks the TReg settings store against a temporary INI file held by TempStore. It covers how
 * stored texts read back as booleans, integers and strings, and that every value is written as
 * text. It also checks that writing an unchanged value leaves the file untouched, and that a Batch
 * holds writes until its outermost scope ends. Two TReg objects on one file see each other's
 * writes, both outside and during a batch. The last test moves the native per-user and
 * machine-wide folders into temporary ones, to show that a store made without a file reads nothing
 * from the other stores written there.
 */
#include "TempSettingsStore.h"

#include <QFile>
#include <QLibraryInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <utility>

using testsupport::TempStore;

namespace {

struct FlagCase {
    const char* stored;
    bool defaultValue;
    bool expected;
};

class ReadBoolStored : public ::testing::TestWithParam<FlagCase> {};

// A text that reads in full as a positive whole number gives true, and 0 or a negative number
// gives false. Any other text, empty included, gives the default.
TEST_P(ReadBoolStored, ReadsAnyPositiveWholeNumberAsTrue) {
    TempStore store;
    const FlagCase c = GetParam();
    store.reg.WriteString("PROGRAM", "L1", QString::fromLatin1(c.stored));
    EXPECT_EQ(store.reg.ReadBool("PROGRAM", "L1", c.defaultValue), c.expected) << c.stored;
}

// The two yes cases differ only in the default, which shows that a non-numeric text yields the
// default rather than a fixed answer.
INSTANTIATE_TEST_SUITE_P(Encodings, ReadBoolStored,
                         ::testing::Values(FlagCase{"1", false, true}, FlagCase{"2", false, true},
                                           FlagCase{"0", true, false}, FlagCase{"-1", true, false},
                                           FlagCase{"yes", true, true},
                                           FlagCase{"yes", false, false},
                                           FlagCase{"true", false, false},
                                           FlagCase{"1.5", false, false},
                                           FlagCase{"", true, true}));

struct IntegerCase {
    const char* stored;
    int expected;
};

class ReadIntegerStored : public ::testing::TestWithParam<IntegerCase> {};

// The text must be a whole number in full and must fit in an int. 12abc, 3.5 and an empty text
// give 42, and so does 99999999999, which is above 2147483647.
TEST_P(ReadIntegerStored, GivesDefaultUnlessWholeNumberInFull) {
    TempStore store;
    const IntegerCase c = GetParam();
    store.reg.WriteString("REPORTNUM", "QN1", QString::fromLatin1(c.stored));
    EXPECT_EQ(store.reg.ReadInteger("REPORTNUM", "QN1", 42), c.expected) << c.stored;
}

INSTANTIATE_TEST_SUITE_P(Encodings, ReadIntegerStored,
                         ::testing::Values(IntegerCase{"12", 12}, IntegerCase{"-7", -7},
                                           IntegerCase{"12abc", 42}, IntegerCase{"abc", 42},
                                           IntegerCase{"3.5", 42}, IntegerCase{"", 42},
                                           IntegerCase{"99999999999", 42}));

TEST(SettingsStore, MissingValuesGiveDefaults) {
    TempStore store;
    EXPECT_TRUE(store.reg.ReadBool("PROGRAM", "L1", true));
    EXPECT_EQ(store.reg.ReadInteger("PROGRAM", "CS", 1), 1);
    EXPECT_EQ(store.reg.ReadString("PROGRAM", "CC", "-"), "-");
}

// A read that falls back to its default must not add an empty section, so NOPE is still missing
// afterwards.
TEST(SettingsStore, ReadingMissingSectionDoesNotCreateIt) {
    TempStore store;
    store.reg.WriteString("PROGRAM", "CC", "CHF");
    EXPECT_EQ(store.reg.ReadString("NOPE", "X", "dflt"), "dflt");
    EXPECT_FALSE(store.reg.SectionExists("NOPE"));

    store.reg.WriteString("NOPE", "X", "now");
    EXPECT_TRUE(store.reg.SectionExists("NOPE"));
    EXPECT_EQ(store.reg.ReadString("NOPE", "X", "dflt"), "now");
}

TEST(SettingsStore, WritesEveryValueAsText) {
    TempStore store;
    store.reg.WriteBool("PROGRAM", "L4", true);
    store.reg.WriteBool("PROGRAM", "L1", false);
    store.reg.WriteInteger("PROGRAM", "CS", -3);
    // raw reads the stored QVariant directly: booleans are stored as the texts 1 and 0, and
    // integers as their decimal text.
    EXPECT_EQ(store.raw("PROGRAM", "L4"), QVariant(QStringLiteral("1")));
    EXPECT_EQ(store.raw("PROGRAM", "L1"), QVariant(QStringLiteral("0")));
    EXPECT_EQ(store.raw("PROGRAM", "CS"), QVariant(QStringLiteral("-3")));
    EXPECT_EQ(store.reg.ReadInteger("PROGRAM", "CS", 0), -3);
}

TEST(SettingsStore, KeepsLineBreaksAndCommasOfTexts) {
    TempStore store;
    // The comma, LF and CRLF all come back unchanged, so the INI encoding neither turns the text
    // into a list at the comma nor loses a line break.
    const QString text = QStringLiteral("Dovrel, Inc.\nMain Street 1\r\nSpringfield");
    store.reg.WriteString("USER", "CPINFO", text);
    EXPECT_EQ(store.reg.ReadString("USER", "CPINFO", QString()), text);
}

TEST(SettingsStore, ValueOfAnotherTypeGivesDefault) {
    TempStore store;
    // A string list put straight into the file is neither a text nor a number, so both reads give
    // their defaults.
    store.setRaw("PROGRAM", "CC", QStringList{"a", "b"});
    EXPECT_EQ(store.reg.ReadString("PROGRAM", "CC", "-"), "-");
    EXPECT_EQ(store.reg.ReadInteger("PROGRAM", "CC", 5), 5);
}

TEST(SettingsStore, AWriteThatChangesNothingLeavesTheFileAlone) {
    TempStore store;
    // The store's file as the file system knows it: a rewrite replaces it.
    const auto identity = [&store] {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(store.fileName).constData(), &info), 0);
        return std::pair(info.st_ino, info.st_size);
    };
    // The text holds quotes, an ampersand, a percent sign and a non-ASCII letter, yet writing it
    // again still counts as unchanged.
    store.reg.WriteString("USER", "CPINFO", QStringLiteral("Smith & Sons, \"Zoë\" 100%"));
    store.reg.WriteBool("PROGRAM", "L4", true);
    store.reg.WriteInteger("REPORTNUM", "QN1", 7);
    const auto written = identity();
    // All three values equal what is already stored, so the file keeps its inode and size.
    store.reg.WriteString("USER", "CPINFO", QStringLiteral("Smith & Sons, \"Zoë\" 100%"));
    store.reg.WriteBool("PROGRAM", "L4", true);
    store.reg.WriteInteger("REPORTNUM", "QN1", 7);
    EXPECT_EQ(identity(), written);

    // Going from 7 to 8 keeps the size, so only the new inode of the rewritten file can make the
    // pair differ.
    store.reg.WriteInteger("REPORTNUM", "QN1", 8);
    EXPECT_NE(identity(), written);
    EXPECT_EQ(store.reg.ReadInteger("REPORTNUM", "QN1", 0), 8);
    // A value of another type is replaced by the text, and an empty text is stored too.
    store.setRaw("PROGRAM", "CC", QStringList{"a", "b"});
    store.reg.WriteString("PROGRAM", "CC", QStringLiteral("a, b"));
    EXPECT_EQ(store.raw("PROGRAM", "CC"), QVariant(QStringLiteral("a, b")));
    store.reg.WriteString("PROGRAM", "EMPTY", QString());
    EXPECT_EQ(store.raw("PROGRAM", "EMPTY"), QVariant(QString()));
}

TEST(SettingsStore, ABatchWritesItsValuesToTheFileOnceWhenItEnds) {
    TempStore store;
    store.reg.WriteInteger("REPORTNUM", "QN1", 1);
    const auto identity = [&store] {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(store.fileName).constData(), &info), 0);
        return std::pair(info.st_ino, info.st_size);
    };
    const auto before = identity();
    // The second store is made before the batch so that it can show the batch's values are visible
    // before they reach the file.
    const TReg other(store.fileName, QSettings::IniFormat);
    {
        const TReg::Batch batch(store.reg);
        store.reg.WriteString("PROGRAM", "PROGRAMPATH", QStringLiteral("/opt/Smith & Sons"));
        EXPECT_TRUE(store.reg.SectionExists("PROGRAM"));
        {
            const TReg::Batch inner(store.reg); // ends nothing of the outer batch
            store.reg.WriteInteger("REPORTNUM", "QN1", 2);
        }
        store.reg.WriteBool("PROGRAM", "L4", true);
        EXPECT_EQ(identity(), before) << "nothing reaches the file during the batch";
        // The batch's values read back at once, also through another store object.
        EXPECT_EQ(store.reg.ReadString("PROGRAM", "PROGRAMPATH", ""), "/opt/Smith & Sons");
        EXPECT_EQ(store.reg.ReadInteger("REPORTNUM", "QN1", 0), 2);
        EXPECT_EQ(other.ReadInteger("REPORTNUM", "QN1", 0), 2);
    }
    // The end of the outermost batch writes all three values together, which changes the file.
    EXPECT_NE(identity(), before);
    // Read with plain QSettings, each value sits under the SETUP group as section and key joined
    // by slashes, stored as text.
    QSettings file(store.fileName, QSettings::IniFormat);
    EXPECT_EQ(file.value("SETUP/PROGRAM/PROGRAMPATH"), QVariant("/opt/Smith & Sons"));
    EXPECT_EQ(file.value("SETUP/REPORTNUM/QN1"), QVariant("2"));
    EXPECT_EQ(file.value("SETUP/PROGRAM/L4"), QVariant("1"));
}

TEST(SettingsStore, TwoInstancesSeeEachOthersWrites) {
    TempStore store;
    // No batch is open, so the read through store finds the value that other has just written.
    const TReg other(store.fileName, QSettings::IniFormat);
    other.WriteInteger("REPORTNUM", "QN1", 17);
    EXPECT_EQ(store.reg.ReadInteger("REPORTNUM", "QN1", 0), 17);
}

// In a batch, reads share one open store: asking for a section on the way must not move the
// reads that follow, a write in between (a repaired value) still reaches the file, and once
// the batch ends reads see the file again.
TEST(SettingsStore, ReadsInABatchFindWhatSingleReadsFind) {
    TempStore store;
    store.reg.WriteString("PROGRAM", "L1", QStringLiteral("1"));
    store.reg.WriteInteger("REPORTNUM", "QN1", 3);
    const TReg other(store.fileName, QSettings::IniFormat);
    {
        const TReg::Batch reads(store.reg);
        EXPECT_TRUE(store.reg.SectionExists("PROGRAM"));
        EXPECT_FALSE(store.reg.SectionExists("CARBONFP2"));
        EXPECT_TRUE(store.reg.ReadBool("PROGRAM", "L1", false));
        EXPECT_EQ(store.reg.ReadInteger("REPORTNUM", "QN1", 0), 3);
        EXPECT_EQ(store.reg.ReadString("PROGRAM", "NONE", QStringLiteral("d")),
                  QStringLiteral("d"));
        store.reg.WriteInteger("REPORTNUM", "QN2", 9);
        // A nested batch made after the write still reads the earlier value 3, and its end does
        // not close the outer batch's reads.
        const TReg::Batch nested(store.reg);
        EXPECT_EQ(store.reg.ReadInteger("REPORTNUM", "QN1", 0), 3);
    }
    EXPECT_EQ(other.ReadInteger("REPORTNUM", "QN2", 0), 9);
    other.WriteInteger("REPORTNUM", "QN1", 17);
    EXPECT_EQ(store.reg.ReadInteger("REPORTNUM", "QN1", 0), 17);
}

TEST(SettingsStore, UnwritableFileIsIgnoredSilently) {
    TempStore store;
    const QString blocker = store.dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path below a plain file can never be created.
    const TReg broken(blocker + QStringLiteral("/sub/settings.ini"), QSettings::IniFormat);
    broken.WriteString("PROGRAM", "CC", "X");
    // The failed write raises no error or exception, and the read gives the default because
    // nothing was stored.
    EXPECT_EQ(broken.ReadString("PROGRAM", "CC", "-"), "-");
}

// The native store's per-user and machine-wide folders moved into the test, restored
// afterwards. On this platform the native store is a file in those folders.
class NativeStoreFolders {
public:
    // Points both the native and the INI format, in both scopes, at the temporary folders, so
    // nothing in the test touches the real ones.
    NativeStoreFolders() { setPaths(user.path(), system.path()); }
    // Resets both scopes to the generic config location for the user and the library settings path
    // for the machine.
    ~NativeStoreFolders() {
        setPaths(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                 QLibraryInfo::path(QLibraryInfo::SettingsPath));
    }
    NativeStoreFolders(const NativeStoreFolders&) = delete;
    NativeStoreFolders& operator=(const NativeStoreFolders&) = delete;

private:
    // setPath affects only QSettings objects created afterwards, so the folders must be moved
    // before the stores in the test are made.
    static void setPaths(const QString& userPath, const QString& systemPath) {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, userPath);
            QSettings::setPath(format, QSettings::SystemScope, systemPath);
        }
    }
    // Each QTemporaryDir deletes its folder with its contents when destroyed, which happens after
    // the destructor body has reset the paths.
    QTemporaryDir user;
    QTemporaryDir system;
};

TEST(SettingsStore, UserStoreFallsBackOnNothingElse) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the native store is the registry here, its folders cannot be moved";
#endif
    struct Case {
        const char* where;
        QSettings::Scope scope;
        const char* application; // nullptr: the maker's store shared by all its programs
    } const cases[] = {
        {"machine-wide, this program", QSettings::SystemScope, "DOVKEL_32"},
        {"machine-wide, the maker", QSettings::SystemScope, nullptr},
        {"this user, the maker", QSettings::UserScope, nullptr},
    };
    for (const auto& c : cases) {
        // New folders for each case, so the value written in one case is gone before the next case
        // starts.
        const NativeStoreFolders folders;
        {
            QSettings other(QSettings::NativeFormat, c.scope, QStringLiteral("Dovrel"),
                            c.application != nullptr ? QString::fromLatin1(c.application)
                                                     : QString());
            other.setValue(QStringLiteral("SETUP/PROGRAM/CC"), QStringLiteral("EUR"));
            // sync writes the value out at once, and the status check confirms it reached the file
            // before the store under test reads.
            other.sync();
            ASSERT_EQ(other.status(), QSettings::NoError) << c.where;
        }
        // QSettings normally falls back on these wider stores. Here the default and the missing
        // section show that the store made without a file consults none of them.
        const TReg reg;
        EXPECT_EQ(reg.ReadString("PROGRAM", "CC", "-"), "-") << c.where;
        EXPECT_FALSE(reg.SectionExists("PROGRAM")) << c.where;

        // The write lands in the store's own file and reads back, while the other store still
        // holds EUR.
        reg.WriteString("PROGRAM", "CC", "CHF");
        EXPECT_EQ(reg.ReadString("PROGRAM", "CC", "-"), "CHF") << c.where;
    }
}

} // namespace
