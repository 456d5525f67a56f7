#include "WorkFolder.h"

#include "Processes.h"
#include "System.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

constexpr char OwnerFileName[] = "owner";
constexpr char OwnerTag[] = "lumaplate work folder ";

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
        if (!owner.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = owner.read(200);
        owner.close();
        if (!text.startsWith(OwnerTag)) continue;
        if (processHasEnded(text.mid(qstrlen(OwnerTag)))) QDir(folder).removeRecursively();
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
    m_dir->remove();
    m_dir.reset();
}
