#include "QfnFatalError.h"

#include "QfnMessageService.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct RecordingMessages : TQfnMessageService {
    QStringList texts;
    int Show(Kind, const QString& text, int) override {
        texts << text;
        return Ok;
    }
    void Beep() override {}
};

TEST(FatalErrorTest, UnsavedProjectIsWrittenToARecoveryFileNamedInTheMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecordingMessages messages;
    int exitCode = -1;
    QString written;
    TQfnFatalErrorHandler handler(messages, dir.path(),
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
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(QFile::exists(written));
    EXPECT_TRUE(written.startsWith(dir.path()));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("EXCEPTION ERROR: Access violation Program Aborted!"));
    EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(written)));
}

TEST(FatalErrorTest, NothingToRecoverOrAFailedWriteGivesThePlainMessage) {
    for (const bool unsaved : {false, true}) {
        RecordingMessages messages;
        int exitCode = -1;
        TQfnFatalErrorHandler handler(messages, "/nonexistent",
                                      {[&] { return unsaved; },
                                       [](const QString&) { return false; },
                                       [&](int code) { exitCode = code; }});
        handler.Handle("boom");
        EXPECT_EQ(messages.texts, QStringList{"EXCEPTION ERROR: boom Program Aborted!"});
        EXPECT_EQ(exitCode, 1);
    }
}

} // namespace
