/*
 * Checks openRegularFile on a regular file, a symbolic link to it, a named pipe, a link to that
 * pipe, two devices, a folder and a missing path. It must open the file and leave the problem text
 * empty exactly when the target is a regular file. Otherwise the file stays closed and the problem
 * text starts with the phrase given in the case. The NamedPipe helper records whether a reader got
 * stuck waiting on the pipe, and the last check requires that this never happened.
 */
#include "NamedPipe.h"
#include "RegularFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only a regular file, or a link to one, is opened for reading: a named pipe would wait
// for a writer and a device would never end.
TEST(RegularFile, OnlyARegularFileIsOpenedForReading) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath("project.DovrelEProj");
    {
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[POWER]\r\nHP\r\n");
    }
    const QString link = dir.filePath("link.DovrelEProj");
    ASSERT_TRUE(QFile::link(regular, link));
    const testsupport::NamedPipe pipe(dir.filePath("pipe.DovrelEProj"));
    ASSERT_TRUE(pipe.isValid());
    const QString pipeLink = dir.filePath("pipe-link.DovrelEProj");
    // The link to the pipe must be refused as well, so the type is judged on the link's target and
    // not on the link itself.
    ASSERT_TRUE(QFile::link(pipe.path(), pipeLink));

    struct Case {
        QString path;
        const char* problem; // how the problem starts; empty: opened
    } const cases[] = {
        {regular, ""},
        {link, ""},
        {pipe.path(), "is not a regular file"},
        {pipeLink, "is not a regular file"},
        {QStringLiteral("/dev/zero"), "is not a regular file"},
        {QStringLiteral("/dev/null"), "is not a regular file"},
        {dir.path(), "is a folder"},
        {dir.filePath("missing"), "cannot be read ("}, // the system's reason follows
    };
    for (const Case& c : cases) {
        QFile file(c.path);
        QString problem;
        const bool opened = openRegularFile(file, &problem);
        const QLatin1String expected(c.problem);
        EXPECT_EQ(opened, expected.isEmpty()) << c.path.toStdString();
        // A problem text is filled in exactly when the open fails.
        EXPECT_EQ(problem.isEmpty(), expected.isEmpty()) << c.path.toStdString();
        EXPECT_TRUE(expected.isEmpty() || problem.startsWith(expected))
            << c.path.toStdString() << ": " << problem.toStdString();
        EXPECT_EQ(file.isOpen(), opened) << c.path.toStdString();
        if (opened) {
            // The link reads the same bytes as the file, which shows it was followed to its
            // target.
            EXPECT_EQ(file.readAll(), QByteArray("[POWER]\r\nHP\r\n")) << c.path.toStdString();
        }
    }
    EXPECT_FALSE(pipe.readerWasStuck());
}

} // namespace
