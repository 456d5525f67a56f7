#include "EditorHandout.h"

#include "PictureIO.h"
#include "StripLayout.h"

#include <QFileInfo>
#include <exception>

void EditorHandout::handOut(SkinElementId id, const QString& path, const QImage& picture)
{
    entries_[id] = {QFileInfo(path).absoluteFilePath(),
                    picture.convertToFormat(QImage::Format_RGB888)};
}

void EditorHandout::take(SkinElementId id, const QImage& picture)
{
    const auto it = entries_.find(id);
    if (it != entries_.end()) it->second.taken = picture.convertToFormat(QImage::Format_RGB888);
}

QStringList EditorHandout::paths() const
{
    QStringList out;
    for (const auto& [id, entry] : entries_)
        out << entry.path;
    return out;
}

QList<SkinElementId> EditorHandout::elements() const
{
    QList<SkinElementId> out;
    for (const auto& [id, entry] : entries_)
        out << id;
    return out;
}

std::optional<SkinElementId> EditorHandout::elementOf(const QString& path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const auto& [id, entry] : entries_)
        if (entry.path == wanted) return id;
    return std::nullopt;
}

EditorHandout::Reading EditorHandout::read(SkinElementId id) const
{
    const auto it = entries_.find(id);
    if (it == entries_.end() || !QFileInfo::exists(it->second.path)) return {};
    QImage picture;
    try {
        picture = readPicture(it->second.path, pictureKindOf(it->second.path));
    } catch (const std::exception&) {
        return {}; // half written, or not a picture (yet)
    }
    const ElementPlace& element = elementPlace(id);
    if (picture.size() != QSize(element.width, element.height)) return {State::WrongSize, QImage()};
    if (picture == it->second.taken) return {State::Unchanged, QImage()};
    return {State::Changed, picture};
}

QList<SkinElementId> EditorHandout::changed() const
{
    QList<SkinElementId> out;
    for (const auto& [id, entry] : entries_)
        if (read(id).state == State::Changed) out << id;
    return out;
}
