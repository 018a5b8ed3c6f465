/*
 * Computes the permissions a newly created file would get under the process umask and turns them
 * into Qt's permission flags. On Unix the umask comes from /proc when that is readable, and
 * otherwise from setting and restoring it. Other systems get a fixed set: read-write for the
 * owner, read-only for group and others.
 */
#include "FileModes.h"

#include <QFile>

#include <array>
#include <mutex>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// The umask without changing it: Linux reports it in /proc; elsewhere it is read by setting
// it, which another thread creating a file at that moment could see.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    return static_cast<mode_t>(mask);
                }
            }
        }
    }
    // Serializes callers of this fallback. Two interleaved calls could each read the 077 that the
    // other had set and restore it, leaving the mask at 077 for good.
    static std::mutex guard;
    const std::lock_guard lock(guard);
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}
#endif

} // namespace

QFileDevice::Permissions newFilePermissions() {
    using P = QFileDevice;
#ifdef Q_OS_UNIX
    const mode_t mask = currentUmask();
    const std::array<std::pair<mode_t, P::Permissions>, 6> bits{{
        {S_IRUSR, P::ReadOwner | P::ReadUser},
        {S_IWUSR, P::WriteOwner | P::WriteUser},
        {S_IRGRP, P::ReadGroup},
        {S_IWGRP, P::WriteGroup},
        {S_IROTH, P::ReadOther},
        {S_IWOTH, P::WriteOther},
    }};
    P::Permissions permissions;
    for (const auto& [bit, permission] : bits) {
        // A permission is kept only when the umask leaves its bit clear. Under umask 022 the group
        // and other write bits go, so owner gets read-write and the rest read. Execute bits are
        // never granted.
        if ((mask & bit) == 0) {
            permissions |= permission;
        }
    }
    return permissions;
#else
    return P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser | P::ReadGroup | P::ReadOther;
#endif
}
