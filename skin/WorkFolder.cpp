#include "WorkFolder.h"

#include "Processes.h"
#include "System.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

constexpr char OwnerFileName[] = "owner";
constexpr char OwnerTag[] = "lumaplate work folder ";

constexpr int EmptyFolderAgeSeconds = 60;

// Everything but the owner file first, so a run killed meanwhile leaves a folder a
// later run still knows as its own.
void removeOwnerLast(const QString& folder)
{
    QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool allGone = true;
    for (const QString& entry : entries) {
        if (entry == QLatin1String(OwnerFileName)) continue;
        const QFileInfo info(dir.filePath(entry));
        if (info.isDir() && !info.isSymLink())
            allGone = QDir(info.filePath()).removeRecursively() && allGone;
        else
            allGone = dir.remove(entry) && allGone;
    }
    if (!allGone) return; // kept with its owner, for a later run to try again
    dir.remove(QLatin1String(OwnerFileName));
    QDir().rmdir(folder);
}

// Folders of runs that ended without cleaning up (killed, or the machine lost power):
// only a folder of ours by name, by its owner file and by user, whose run has ended.
void removeStaleWorkFolders(const QString& ownPath)
{
    const QDir temp(QDir::tempPath());
    const QStringList names =
        temp.entryList({QStringLiteral("lumaplate-??????")}, QDir::Dirs | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = temp.filePath(name);
        if (folder == ownPath || !isOwnFolder(folder)) continue;
        QFile owner(QDir(folder).filePath(QLatin1String(OwnerFileName)));
        if (!owner.open(QIODevice::ReadOnly)) {
            // A run killed while it made or removed its folder leaves it empty and
            // without an owner; rmdir takes only an empty one, so nothing is lost.
            const QDateTime made = QFileInfo(folder).lastModified();
            if (made.secsTo(QDateTime::currentDateTime()) > EmptyFolderAgeSeconds) temp.rmdir(name);
            continue;
        }
        const QByteArray text = owner.read(200);
        owner.close();
        if (!text.startsWith(OwnerTag)) continue;
        if (processHasEnded(text.mid(qstrlen(OwnerTag)))) removeOwnerLast(folder);
    }
}

} // namespace

WorkFolder::WorkFolder() = default;

WorkFolder::~WorkFolder()
{
    remove();
}

QString WorkFolder::path()
{
    if (m_dir) return QDir::toNativeSeparators(m_dir->path());
    auto dir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumaplate-XXXXXX"));
    if (!dir->isValid())
        throw std::runtime_error(
            QStringLiteral("%1: cannot make a work folder there (%2)")
                .arg(QDir::toNativeSeparators(QDir::tempPath()), dir->errorString())
                .toStdString());
    m_dir = std::move(dir);
    // Says whose folder this is, so a later run can clear it away if this one is killed.
    try {
        writeFileWhole(QDir(m_dir->path()).filePath(QLatin1String(OwnerFileName)),
                       OwnerTag + currentProcessMark() + '\n');
    } catch (const std::exception&) {
        // A folder without its owner file is only never cleared by others.
    }
    removeStaleWorkFolders(m_dir->path());
    return QDir::toNativeSeparators(m_dir->path());
}

bool WorkFolder::isMade() const
{
    return m_dir != nullptr;
}

void WorkFolder::remove()
{
    if (!m_dir) return;
    removeOwnerLast(m_dir->path());
    m_dir->remove(); // whatever could not be taken above
    m_dir.reset();
}
