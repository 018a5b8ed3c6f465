#include "QfnCommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = TQfnCommand::Kind;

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
        const TQfnCommand command = ParseCommandLine(c.args);
        EXPECT_EQ(command.kind, c.kind) << c.args.join(' ').toStdString();
        if (c.kind == Kind::Invalid) {
            EXPECT_FALSE(command.error.isEmpty());
        } else {
            EXPECT_EQ(command.file, c.file) << c.args.join(' ').toStdString();
            EXPECT_EQ(command.json, c.json) << c.args.join(' ').toStdString();
        }
    }
}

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
        const TQfnCommand command = ParseCommandLine(c.args);
        ASSERT_EQ(command.kind, Kind::Results) << command.error.toStdString();
        EXPECT_EQ(command.file, "a");
        EXPECT_EQ(command.xlsxFile, c.xlsx);
        EXPECT_EQ(command.csvFile, c.csv);
        EXPECT_EQ(command.json, c.json);
    }
    const QStringList invalid[] = {
        {"--results", "a", "--xlsx"},     {"--results", "a", "--csv", "--json"},
        {"--results", "a", "--xlsx", ""}, {"--results", "a", "--xlsx", "x", "--xlsx", "y"},
        {"--check", "a", "--xlsx", "x"},  {"--results", "--xlsx", "x"},
    };
    for (const QStringList& args : invalid) {
        const TQfnCommand command = ParseCommandLine(args);
        EXPECT_EQ(command.kind, Kind::Invalid) << args.join(' ').toStdString();
        EXPECT_FALSE(command.error.isEmpty());
    }
}

TEST(CommandLineTest, FileProblemsAreNamedBeforeReading) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath("ok.DovrelEProj");
    const QString binary = dir.filePath("image.DovrelEProj");
    const QString unreadable = dir.filePath("locked.DovrelEProj");
    for (const auto& [path, bytes] : {std::pair{text, QByteArray("[DIMENSION MODE]\r\n")},
                                      std::pair{binary, QByteArray("PK\x03\x04\0\0", 6)},
                                      std::pair{unreadable, QByteArray("x")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QFile::setPermissions(unreadable, QFileDevice::Permissions{});

    EXPECT_EQ(ProjectFileProblem(text), "");
    EXPECT_TRUE(ProjectFileProblem(binary).contains("binary"));
    EXPECT_TRUE(ProjectFileProblem(dir.path()).contains("folder"));
    EXPECT_TRUE(ProjectFileProblem(dir.filePath("missing")).contains("no such file"));
    QFile probe(unreadable);
    if (!probe.open(QIODevice::ReadOnly)) { // root can read anything
        EXPECT_TRUE(ProjectFileProblem(unreadable).contains("cannot be read"));
    }
}

} // namespace
