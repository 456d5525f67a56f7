/*
 * Hands element pictures to a paint program as BMP files and announces when they are saved.
 * handOut() writes a file, records an entry for it and watches both the file and its folder; the
 * watcher's signals are turned into saved(), and read() then tells what the file holds compared
 * with the picture last taken. m_entries ties these steps together: an element without an entry
 * reads as Unreadable.
 */
#include "EditorHandout.h"

#include "FileError.h"
#include "PictureIO.h"
#include "StripLayout.h"
#include "System.h"
#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

EditorHandout::EditorHandout(WorkFolder& work, int& folderCounter, QObject* parent)
    : QObject(parent), m_work(work), m_folderCounter(folderCounter)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &EditorHandout::fileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &EditorHandout::folderChanged);
}

// The first round's files lie in the work folder itself, each later round's in a
// numbered folder of its own.
QString EditorHandout::folder()
{
    // The number is drawn at the round's first hand-out and kept until end(). With the shared
    // counter at 0, the first object to hand out gets 0 and the root folder, the next gets 1 and
    // the subfolder "1".
    if (m_folder < 0) m_folder = m_folderCounter++;
    const QString root = m_work.path();
    if (m_folder == 0) return root;
    const QString own = joinPath(root, QString::number(m_folder));
    QDir().mkpath(own);
    return own;
}

QString EditorHandout::handOut(SkinElementId id, const QImage& picture)
{
    const QString file = QFileInfo(joinPath(folder(), QString::fromLatin1(elementPlace(id).name) +
                                                          QStringLiteral(".bmp")))
                             .absoluteFilePath();
    writePicture(picture, file, PictureKind::Bmp);
    // Recorded only after the write succeeded, so a throw leaves no new entry. QImage's == also
    // looks at the format, so the copy kept for read() is RGB888, as in take().
    m_entries[id] = {file, picture.convertToFormat(QImage::Format_RGB888)};
    watch(file);
    return file;
}

void EditorHandout::take(SkinElementId id, const QImage& picture)
{
    const auto it = m_entries.find(id);
    if (it != m_entries.end()) it->second.taken = picture.convertToFormat(QImage::Format_RGB888);
}

void EditorHandout::end()
{
    // The watches go before the files, so that the deletions are not taken for saves.
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty()) m_watcher.removePaths(watched);
    for (const auto& [id, entry] : m_entries)
        QFile::remove(entry.path);
    if (!m_entries.empty()) m_folder = -1;
    m_entries.clear();
}

// Paint programs that save by writing a new file and renaming it over the old one
// end the watch on the file; its folder's watch notices the new file and we take it up.
void EditorHandout::watch(const QString& path)
{
    if (QFileInfo::exists(path) && !m_watcher.files().contains(path)) m_watcher.addPath(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!m_watcher.directories().contains(folder)) m_watcher.addPath(folder);
}

void EditorHandout::fileChanged(const QString& path)
{
    const std::optional<SkinElementId> id = elementOf(path);
    if (!id) return;
    // A file replaced by renaming has lost its watch; it is renewed here if the new file already
    // exists, else by folderChanged().
    watch(path);
    emit saved(*id);
}

void EditorHandout::folderChanged()
{
    // Copied before any signal goes out: a slot on saved() may call handOut() or end(), which
    // change m_entries.
    const QList<SkinElementId> ids = elements();
    for (const QString& path : paths())
        watch(path);
    // The watcher names only the folder, so each element is announced, and read() shows the
    // untouched ones as Unchanged.
    for (SkinElementId id : ids)
        emit saved(id);
}

QStringList EditorHandout::paths() const
{
    QStringList out;
    for (const auto& [id, entry] : m_entries)
        out << entry.path;
    return out;
}

QList<SkinElementId> EditorHandout::elements() const
{
    QList<SkinElementId> out;
    for (const auto& [id, entry] : m_entries)
        out << id;
    return out;
}

std::optional<SkinElementId> EditorHandout::elementOf(const QString& path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const auto& [id, entry] : m_entries)
        if (entry.path == wanted) return id;
    return std::nullopt;
}

QString EditorHandout::pathOf(SkinElementId id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? QString() : it->second.path;
}

EditorHandout::Reading EditorHandout::read(SkinElementId id) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || !QFileInfo::exists(it->second.path)) return {};
    const ElementPlace& element = elementPlace(id);
    QImage picture;
    try {
        picture = readPicture(it->second.path, pictureKindOf(it->second.path),
                              QSize(element.width, element.height));
    } catch (const PictureSizeError& e) {
        return {State::WrongSize, QImage(), e.size()};
    } catch (const std::exception&) {
        return {}; // half written, or not a picture (yet)
    }
    // Compared by content, not by file time: saving the same picture again is no change.
    if (picture == it->second.taken) return {State::Unchanged, QImage(), QSize()};
    return {State::Changed, picture, QSize()};
}

QList<SkinElementId> EditorHandout::changed() const
{
    QList<SkinElementId> out;
    for (const auto& [id, entry] : m_entries)
        if (read(id).state == State::Changed) out << id;
    return out;
}
