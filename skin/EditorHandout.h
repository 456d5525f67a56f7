#pragma once

#include "Skin.h"

#include <QFileSystemWatcher>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <optional>

class WorkFolder;

// The element files of one skin handed to the paint program, each with the
// picture last taken from it into the skin (at first, the picture handed out),
// and the watch on them: a save by the paint program is announced by saved().
class EditorHandout : public QObject
{
    Q_OBJECT
public:
    enum class State { Unchanged, Changed, WrongSize, Unreadable };
    struct Reading
    {
        State state = State::Unreadable;
        QImage picture; // set when Changed
        QSize size;     // the picture's size, set when WrongSize
    };

    // Hand-outs that live side by side share one folder counter, so each round of
    // each of them gets a folder of its own.
    EditorHandout(WorkFolder& work, int& folderCounter, QObject* parent = nullptr);

    // Writes the element's picture into the work folder and watches it; returns the
    // file's absolute path. Throws when the file cannot be written.
    QString handOut(SkinElementId id, const QImage& picture);
    // The picture now in the skin came from the element's file.
    void take(SkinElementId id, const QImage& picture);
    // Ends every hand-out: no more watching, the files are deleted, and a paint
    // program saving them later is no longer heard. Later hand-outs go to a fresh
    // folder, so such a save cannot land in them either.
    void end();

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

signals:
    // The paint program wrote the element's file (it may read as anything yet).
    void saved(SkinElementId id);

private:
    QString folder();
    void watch(const QString& path);
    void fileChanged(const QString& path);
    void folderChanged();

    struct Entry
    {
        QString path;
        QImage taken;
    };
    WorkFolder& m_work;
    int& m_folderCounter;
    int m_folder = -1; // this round's folder number; -1 until the round hands out
    std::map<SkinElementId, Entry> m_entries;
    QFileSystemWatcher m_watcher;
};
