/*
 * Tests FatalErrorHandler, which gets a message service, a folder, a clock and three callbacks:
 * whether work is unsaved, a writer for a given path, and an exit function. Handle shows exactly
 * one message and exits with code 1. A recovery path is named in the message only when the writer
 * succeeds.
 */
#include "FatalErrorHandler.h"

#include "Clock.h"
#include "FakeMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::FakeMessages;

// A fixed time makes the recovery file name predictable.
struct FixedClock : Clock {
    explicit FixedClock(QDateTime at) : moment(std::move(at)) {}
    QDateTime now() const override { return moment; }
    QDateTime moment;
};

TEST(FatalErrorTest, UnsavedProjectIsWrittenToARecoveryFileNamedInTheMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeMessages messages;
    // 2024-03-09 07:05:02 becomes "20240309-070502" in the file name.
    const FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 2)));
    int exitCode = -1;
    QString written;
    FatalErrorHandler handler(messages, dir.path(), clock,
                              {[] { return true; },
                               [&](const QString& path) {
                                   QFile f(path);
                                   written = path;
                                   return f.open(QIODevice::WriteOnly) &&
                                          f.write("[DIMENSION MODE]\r\n") > 0;
                               },
                               [&](int code) { exitCode = code; }});
    handler.Handle("Access violation");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(written, dir.filePath("DOVKEL_32 recovery 20240309-070502.DovrelEProj"));
    EXPECT_TRUE(QFile::exists(written));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(
        messages.texts()[0].startsWith("EXCEPTION ERROR: Access violation Program Aborted!"));
    // The message shows the path with the platform's separators.
    EXPECT_TRUE(messages.texts()[0].contains(QDir::toNativeSeparators(written)));
}

TEST(FatalErrorTest, NothingToRecoverOrAFailedWriteGivesThePlainMessage) {
    // With nothing unsaved, or when the writer fails, the message names no file. So "/nonexistent"
    // and the real clock never reach the text.
    for (const bool unsaved : {false, true}) {
        FakeMessages messages;
        const SystemClock clock;
        int exitCode = -1;
        FatalErrorHandler handler(messages, "/nonexistent", clock,
                                  {[&] { return unsaved; }, [](const QString&) { return false; },
                                   [&](int code) { exitCode = code; }});
        handler.Handle("boom");
        EXPECT_EQ(messages.texts(), QStringList{"EXCEPTION ERROR: boom Program Aborted!"});
        EXPECT_EQ(exitCode, 1);
    }
}

} // namespace
