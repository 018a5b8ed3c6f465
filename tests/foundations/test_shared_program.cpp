/*
 * Checks the shared program helpers. ReportFileError returns true and emits exactly one "File
 * Error." message for every nonzero code, going to an installed sink or, with none, to stderr. The
 * folder setters drop a trailing separator, and once cleared, TempFolder falls back to the system
 * temp path while ProgramFolder comes from the running application. FileErrorTest installs a
 * collecting sink before each test and removes it after, so other tests see no sink.
 */
#include "QfnShared.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FileErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so it must be removed in TearDown before the fixture and its
        // vector are destroyed.
        setFileErrorSink([this](const QString& text) { mMessages.push_back(text.toStdString()); });
    }
    void TearDown() override { setFileErrorSink({}); }

    std::vector<std::string> mMessages;
};

TEST_F(FileErrorTest, NonZeroResultShowsOneWarningAndReportsTrue) {
    // Positive and negative codes alike count as errors; only zero is silent.
    for (const int code : {103, 2, -1}) {
        mMessages.clear();
        EXPECT_TRUE(ReportFileError(code)) << code;
        EXPECT_EQ(mMessages, std::vector<std::string>{"File Error."}) << code;
    }
}

TEST_F(FileErrorTest, ZeroResultIsSilent) {
    EXPECT_FALSE(ReportFileError(0));
    EXPECT_TRUE(mMessages.empty());
}

TEST(SharedProgram, FileErrorWithoutSinkGoesToStderr) {
    // Clears any sink left by an earlier test so the message takes the stderr path.
    setFileErrorSink({});
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReportFileError(5));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "File Error.\n");
}

TEST(SharedProgram, FoldersLoseTrailingSeparatorAndFallBackWhenCleared) {
    setTempFolder("/var/tmp/dovkel/");
    // A trailing backslash is dropped just like a trailing slash.
    setProgramFolder("C:\\Program Files\\Dovrel\\");
    EXPECT_EQ(TempFolder().toStdString(), "/var/tmp/dovkel");
    EXPECT_EQ(ProgramFolder().toStdString(), "C:\\Program Files\\Dovrel");

    setTempFolder({});
    setProgramFolder({});
    EXPECT_EQ(TempFolder(), QDir::tempPath());
    // Before the application object exists there is no program file to ask.
    EXPECT_TRUE(ProgramFolder().isEmpty());
}

TEST(SharedProgram, ProgramFolderIsTheFolderOfTheRunningProgram) {
    int argc = 1;
    char name[] = "foundations_tests";
    char* argv[] = {name, nullptr};
    // ProgramFolder needs a live application object to learn the program's file path.
    const QCoreApplication app(argc, argv);
    const QString folder = ProgramFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The last '/'-separated part of the application path is the program's file name, which must
    // exist in the reported folder.
    EXPECT_TRUE(QDir(folder).exists(QCoreApplication::applicationFilePath().section('/', -1)))
        << folder.toStdString();
}

} // namespace
