/*
 * Remembers for each element which file was handed out and which picture was last taken from it,
 * and finds edits by comparing the file with that picture. Nothing is watched: the disk is looked
 * at when read or changed is called. After using a changed picture the caller must pass it to
 * take, or the same edit goes on reading as Changed.
 */
#include "EditorHandout.h"

#include "FileError.h"
#include "PictureIO.h"
#include "StripLayout.h"

#include <QFileInfo>
#include <exception>

void EditorHandout::handOut(SkinElementId id, const QString& path, const QImage& picture)
{
    // Handing out an element again replaces both its path and its picture. QImage equality
    // compares formats too, so handOut and take store the same one.
    m_entries[id] = {QFileInfo(path).absoluteFilePath(),
                     picture.convertToFormat(QImage::Format_RGB888)};
}

void EditorHandout::take(SkinElementId id, const QImage& picture)
{
    const auto it = m_entries.find(id);
    if (it != m_entries.end()) it->second.taken = picture.convertToFormat(QImage::Format_RGB888);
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

// Both sides are made absolute but then compared as plain text, so a link to the same file does
// not match.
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
    // An empty Reading has the state Unreadable, which thus also stands for an element never
    // handed out and for a file that is gone.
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
    if (picture == it->second.taken) return {State::Unchanged, QImage(), QSize()};
    return {State::Changed, picture, QSize()};
}

QList<SkinElementId> EditorHandout::changed() const
{
    QList<SkinElementId> out;
    // Each file is read in full here and its picture dropped; a later read may find newer
    // contents.
    for (const auto& [id, entry] : m_entries)
        if (read(id).state == State::Changed) out << id;
    return out;
}
