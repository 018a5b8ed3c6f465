/*
 * Checks newFilePermissions() against the process umask. Each mask is set by a ScopedUmask that
 * restores the previous mask at the end of its scope. The returned Qt permissions must match the
 * table, and the system must agree: a file created in place and a file given those permissions
 * afterwards both end with the same octal mode.
 */
#include "FileModes.h"

#include "ScopedUmask.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using P = QFileDevice;

TEST(NewFilePermissions, AreWhatTheUmaskGivesAFileCreatedInPlace) {
    // Qt reports the Owner and User bits alike on Unix, so both appear wherever the owner has
    // access.
    const P::Permissions rw = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    struct Case {
        mode_t mask;
        P::Permissions permissions;
        int mode;
    };
    // Each mode is 0666 with the mask bits cleared, for example 0666 & ~022 = 0644 and 0666 &
    // ~0277 = 0400.
    const std::vector<Case> cases{
        {022, rw | P::ReadGroup | P::ReadOther, 0644},
        {077, rw, 0600},
        {027, rw | P::ReadGroup, 0640},
        {002, rw | P::ReadGroup | P::WriteGroup | P::ReadOther, 0664},
        {0, rw | P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther, 0666},
        {0277, P::ReadOwner | P::ReadUser, 0400},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const testsupport::ScopedUmask umask(c.mask);
        EXPECT_EQ(newFilePermissions(), c.permissions) << std::oct << c.mask;
        // The system's own answer: a file created in place has that mode, and so has a file
        // given the permissions afterwards.
        const QString inPlace = dir.filePath(QStringLiteral("in place %1").arg(c.mask));
        const QString given = dir.filePath(QStringLiteral("given %1").arg(c.mask));
        for (const QString& path : {inPlace, given}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::setPermissions(given, newFilePermissions()));
        EXPECT_EQ(testsupport::fileMode(inPlace), c.mode) << std::oct << c.mask;
        EXPECT_EQ(testsupport::fileMode(given), c.mode) << std::oct << c.mask;
    }
}

} // namespace
