#pragma once
// The process's umask set for a scope and restored after it, so a test can write files as a
// user with a private umask (077) or the common one (022) whatever the machine's is; and a
// file's mode bits as the system keeps them (Qt's "User" flags tell what the current user may
// do, which for root is everything).

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace testsupport {

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : mPrevious(::umask(mask)) {}
    ~ScopedUmask() { ::umask(mPrevious); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t mPrevious;
};

// The permission bits of path (0644, 0600, 0700 ...); -1 when it cannot be read.
inline int fileMode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return -1;
    }
    return static_cast<int>(info.st_mode & 07777);
}

} // namespace testsupport
