/*
 * Takes write access to a folder away for as long as an object lives. The constructor picks a
 * read-only bind mount for root and permission bits for anyone else, then tests the lock by trying
 * to create a file. A reason for failure lands in m_error, and the two flags tell the destructor
 * what to undo.
 */
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__linux__)
#include <sched.h>
#include <sys/mount.h>
#endif

namespace {

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : m_path(QDir(path).absolutePath())
{
    const bool locked = geteuid() == 0 ? lockByMount() : lockByPermissions();
    if (locked && !probeFails())
        m_error = QStringLiteral("a new file can still be written in ") + m_path;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
#if defined(__linux__)
    // Must run on the thread that made the mount, since the mount exists only in that thread's
    // namespace.
    if (m_mounted) umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
#endif
    if (m_chmodded)
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyFolder::lockByPermissions()
{
    m_chmodded = QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
    if (!m_chmodded) m_error = QStringLiteral("cannot take the write permission from ") + m_path;
    return m_chmodded;
}

bool ReadOnlyFolder::lockByMount()
{
#if defined(__linux__)
    // Once per thread: the namespace stays, only the mounts in it come and go.
    thread_local bool ownNamespace = false;
    if (!ownNamespace) {
        if (unshare(CLONE_NEWNS) != 0) {
            m_error = systemError("unshare(CLONE_NEWNS)");
            return false;
        }
        // Keep our mounts from spreading back into the shared namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_error = systemError("making / private");
            return false;
        }
        // Set only after both calls succeed, so after a failure the next object tries again.
        ownNamespace = true;
    }
    const QByteArray p = QFile::encodeName(m_path);
    if (mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_error = systemError("bind mount of ") + m_path;
        return false;
    }
    // Set before the remount, so the destructor detaches the bind mount even if the next step
    // fails.
    m_mounted = true;
    // Linux ignores MS_RDONLY while it makes a bind mount, so read-only needs this second call.
    if (mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        m_error = systemError("read-only remount of ") + m_path;
        return false;
    }
    return true;
#else
    m_error = QStringLiteral("root ignores permissions and this system has no mount namespaces");
    return false;
#endif
}

bool ReadOnlyFolder::probeFails() const
{
    QFile probe(QDir(m_path).filePath(QStringLiteral(".read-only-probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        return false;
    }
    return true;
}
