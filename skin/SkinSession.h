#pragma once

#include "EditorHandout.h"
#include "Skin.h"
#include "SkinFileKinds.h"
#include "WorkFolder.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUndoStack>
#include <map>
#include <memory>

// The skin being edited, as one document: the skin, its undo stack (every change
// is a step), the file each state belongs to and whether that file holds it, the
// run's work folder and the element files handed to the paint program. The
// editor's main window shows it; tests and the command line drive it directly.
class SkinSession : public QObject
{
    Q_OBJECT
public:
    explicit SkinSession(const QString& programFolder, QObject* parent = nullptr);
    ~SkinSession() override;

    bool hasSkin() const { return m_current.hasSkin; }
    const Skin& skin() const { return m_current.skin; }
    // The file the skin belongs to; empty for a new skin not saved yet.
    QString filePath() const;
    // The name the title shows: the file's name, or "New.mbm".
    QString fileName() const;
    // True while the skin's file does not hold the skin as it is now.
    bool isModified() const;
    // "LumaplateEditor" without a skin, else "[name]" or, changed, "[name*]".
    QString title() const;

    // Reads a skin file as the given kind into a strip (not yet the skin); throws
    // naming the file. A picture that is not 176x500 by its header is refused
    // before it is decoded.
    QImage readStrip(const QString& path, SkinFileKind kind);
    // Reads the skin file as the kind its name gives and makes it the skin.
    void open(const QString& path);
    // A new skin from a 176x500 strip, belonging to no file.
    void startNew(const QImage& strip);
    // The skin read from path (by readStrip) becomes the skin; the file holds it.
    void startOpened(const QImage& strip, const QString& path);
    // One change of the skin as an undo step; a change to the same skin is none.
    void change(const Skin& after);
    // Writes the skin to path as the given file type (MBM with the depth option);
    // the skin then belongs to that file, which holds it. Throws naming the file.
    void save(const QString& path, SkinFileKind kind, const QString& depthOption = QString());
    // True when this document opened or saved the file at path and it has changed on
    // disk since (another editor saved over it, say); false for files it never had.
    bool changedOnDisk(const QString& path) const;
    void undo() { m_undo.undo(); }
    void redo() { m_undo.redo(); }
    QUndoStack& undoStack() { return m_undo; }
    const QUndoStack& undoStack() const { return m_undo; }

    WorkFolder& work() { return m_work; }
    const QString& programFolder() const { return m_programFolder; }
    // The files handed to the paint program from this skin. Each skin (a new or
    // opened one and its changes) has its own; they end when no undo or redo step
    // can reach that skin any more.
    EditorHandout& handout();
    // The elements the paint program saved since the skin last took them; none
    // while another skin is shown.
    QList<SkinElementId> editorChanges() const;
    // What the paint program saved for skins other than the one shown, which undo
    // or redo can still reach: each skin's file name ("New.mbm" for none) and elements.
    struct OtherChanges
    {
        QString fileName;
        QList<SkinElementId> elements;
    };
    QList<OtherChanges> editorChangesElsewhere() const;
    // Takes the paint program's pictures of the changed elements as one step.
    void takeEditorChanges();

    // Ends this run's files: the hand-outs and the work folder.
    void close();

signals:
    // The skin (or whether there is one) is another after a step, an undo or a redo.
    void skinChanged();
    // The title may read differently: after a step, an undo, a redo or a save.
    void titleChanged();

public:
    // One state of the document as an undo step keeps it.
    struct State
    {
        bool hasSkin = false;
        Skin skin;
        quint64 id = 0;     // this state, for the record of files
        quint64 origin = 0; // the state that brought this skin (its new or open step)
    };

private:
    void replace(const QImage& strip, const QString& path);
    void push(State after);
    void restore(const State& state);
    void endUnreachableHandouts();
    quint64 nextId() { return ++m_lastId; }

    QString m_programFolder;
    WorkFolder m_work;
    QUndoStack m_undo;
    int m_handoutFolders = 0;
    std::map<quint64, std::unique_ptr<EditorHandout>> m_handouts; // skin (origin) -> its files
    State m_current;
    quint64 m_lastId = 0;
    QHash<quint64, QString> m_fileOf; // state -> the file it belongs to (empty: none)
    QHash<QString, QString> m_stamps; // file -> how it stood on disk when last read or written
    QHash<QString, Skin> m_held;      // file -> the skin it holds
    QSet<quint64> m_fresh;            // new skins, unchanged and unsaved
};
