#pragma once

#include "Skin.h"

#include <QImage>
#include <QList>
#include <QString>
#include <map>
#include <optional>

// The element files handed to the external editor in this run, each with the
// picture the skin map last took from it (at first, the picture handed out).
class EditorHandout
{
public:
    enum class State { Unchanged, Changed, WrongSize, Unreadable };
    struct Reading
    {
        State state = State::Unreadable;
        QImage picture; // set when Changed
        QSize size;     // the picture's size, set when WrongSize
    };

    void handOut(SkinElementId id, const QString& path, const QImage& picture);
    void take(SkinElementId id, const QImage& picture);
    bool isEmpty() const { return m_entries.empty(); }
    QStringList paths() const;
    QList<SkinElementId> elements() const;
    std::optional<SkinElementId> elementOf(const QString& path) const;
    QString pathOf(SkinElementId id) const;

    // Reads the element's file now. A file being written reads as Unreadable; only
    // a picture of the element's size that differs from the last one taken is Changed.
    Reading read(SkinElementId id) const;
    // The elements whose file now reads as Changed.
    QList<SkinElementId> changed() const;

private:
    struct Entry
    {
        QString path;
        QImage taken;
    };
    std::map<SkinElementId, Entry> m_entries;
};
