#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool refuse(QString* problem, const QString& text) {
    if (problem != nullptr) {
        *problem = text;
    }
    return false;
}

bool cannotBeRead(QString* problem, const QString& reason) {
    return refuse(problem, QStringLiteral("cannot be read (%1)").arg(reason));
}

QString notRegular(bool folder) {
    return folder ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file");
}

} // namespace

bool openRegularFile(QFile& file, QString* problem) {
    const QString path = file.fileName();
    // Resources are compiled in; they are never pipes or devices.
    if (!QFileInfo(path).isNativePath()) {
        return file.open(QIODevice::ReadOnly) || cannotBeRead(problem, file.errorString());
    }
#ifdef Q_OS_UNIX
    // Opened without waiting for a writer and then looked at through the descriptor, so no
    // pipe can be swapped in between the look and the read.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return cannotBeRead(problem, qt_error_string(errno));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(fd);
        return refuse(problem, notRegular(folder));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString reason = qt_error_string(errno);
        if (!file.isOpen()) {
            ::close(fd);
        }
        return cannotBeRead(problem, reason);
    }
    return true;
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        return refuse(problem, notRegular(info.isDir()));
    }
    return file.open(QIODevice::ReadOnly) || cannotBeRead(problem, file.errorString());
#endif
}
