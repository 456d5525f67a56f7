/*
 * Keeps the skin document as whole-state snapshots on an undo stack. A new or opened strip goes
 * through replace and an edit through change; both give the state a fresh id, note its file and
 * call push, whose immediate redo reaches restore, where m_current is set and the signals go out.
 * The records of what a file holds and how it stood on disk lie beside the stack, so a save adds
 * no step and undo does not roll them back. Paint program hand-outs are keyed by the state that
 * brought the skin.
 */
#include "SkinSession.h"

#include <QDateTime>
#include <QFileInfo>

#include "PictureIO.h"
#include "SkinFiles.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <functional>
#include <stdexcept>

namespace {

// One step: undo and redo hand the state before or after it back to the document.
class SkinStep : public QUndoCommand
{
public:
    using Restore = std::function<void(const SkinSession::State&)>;

    // Takes a copy of the document as it stood and the state to come; QUndoStack::push calls redo
    // at once, so pushing the step also applies it.
    SkinStep(Restore restore, SkinSession::State before, SkinSession::State after)
        : m_restore(std::move(restore)), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void undo() override { m_restore(m_before); }
    void redo() override { m_restore(m_after); }
    const SkinSession::State& before() const { return m_before; }
    const SkinSession::State& after() const { return m_after; }

private:
    Restore m_restore;
    SkinSession::State m_before;
    SkinSession::State m_after;
};

// How a file stands on disk: a save by any program, in place or by a new file
// renamed over it, changes one of these.
QString diskStamp(const QString& path)
{
    const QFileInfo info(path);
    // A file deleted since its last stamp gets a word that no stamp made of numbers can equal, so
    // it counts as changed.
    if (!info.exists()) return QStringLiteral("missing");
    return QStringLiteral("%1 %2 %3 %4")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.birthTime().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

SkinSession::SkinSession(const QString& programFolder, QObject* parent)
    : QObject(parent), m_programFolder(programFolder)
{
}

SkinSession::~SkinSession() = default;

QString SkinSession::filePath() const
{
    return m_fileOf.value(m_current.id);
}

QString SkinSession::fileName() const
{
    const QString path = filePath();
    return path.isEmpty() ? QStringLiteral("New.mbm") : QFileInfo(path).fileName();
}

bool SkinSession::isModified() const
{
    if (!m_current.hasSkin) return false;
    const QString path = filePath();
    // Without a file there is nothing to compare with: only the very state startNew made counts as
    // unmodified. An edit has its own id and so shows as modified, until it is undone.
    if (path.isEmpty()) return !m_fresh.contains(m_current.id);
    // Unmodified exactly when the file holds this skin now, whichever step brought it.
    const auto held = m_held.constFind(path);
    // Open a file, edit, save over it, then undo: the file now holds the edited skin, so the
    // undone state shows as modified, and redo clears the mark again.
    return held == m_held.constEnd() || !(*held == m_current.skin);
}

QString SkinSession::title() const
{
    if (!m_current.hasSkin) return QString::fromLatin1(ApplicationTitle);
    return QLatin1Char('[') + fileName() +
           (isModified() ? QStringLiteral("*]") : QStringLiteral("]"));
}

QImage SkinSession::readStrip(const QString& path, SkinFileKind kind)
{
    const SkinFileKindRow& row = skinFileKind(kind);
    if (row.throughConverter()) return unpackMbmSkin(path, m_programFolder, m_work);
    // A picture of another size is refused by its header, before its pixels are decoded.
    return readPicture(path, *row.picture, QSize(StripWidth, StripHeight));
}

void SkinSession::open(const QString& path)
{
    // Stamped before the read, so a save by another program while the file is being read is
    // noticed later; a stamp taken afterwards would hide it.
    const QString stamp = diskStamp(path);
    startOpened(readStrip(path, skinFileKindOf(path)), path);
    m_stamps.insert(absolute(path), stamp);
}

bool SkinSession::changedOnDisk(const QString& path) const
{
    const auto it = m_stamps.constFind(absolute(path));
    return it != m_stamps.constEnd() && *it != diskStamp(path);
}

void SkinSession::startNew(const QImage& strip)
{
    replace(strip, QString());
}

void SkinSession::startOpened(const QImage& strip, const QString& path)
{
    replace(strip, absolute(path));
}

void SkinSession::replace(const QImage& strip, const QString& path)
{
    requireStripSize(strip, path);
    State after;
    after.hasSkin = true;
    SplitStrip(strip, after.skin);
    after.id = nextId();
    // A skin that comes in whole is its own origin. The first one opened has id 1 and origin 1, an
    // edit of it id 2 and origin 1, and the next file opened id 3 and origin 3.
    after.origin = after.id;
    m_fileOf.insert(after.id, path);
    if (path.isEmpty())
        m_fresh.insert(after.id);
    else
        m_held.insert(path, after.skin);
    push(std::move(after));
}

void SkinSession::change(const Skin& after)
{
    if (!m_current.hasSkin) throw std::logic_error("a change needs a skin");
    if (after == m_current.skin) return;
    State next{true, after, nextId(), m_current.origin};
    // An edit stays with the file the skin belonged to; that file does not hold it.
    m_fileOf.insert(next.id, filePath());
    push(std::move(next));
}

void SkinSession::push(State after)
{
    m_undo.push(new SkinStep([this](const State& s) { restore(s); }, m_current, std::move(after)));
    // The push drops the steps that were undone; their skins' hand-outs end with them.
    endUnreachableHandouts();
}

void SkinSession::endUnreachableHandouts()
{
    // Say states 1 and 2 have origin 1 and state 3 has origin 3. Going back to 1 and editing drops
    // the step to 3, so no step names origin 3 and its hand-out ends.
    QSet<quint64> reachable{m_current.origin};
    for (int i = 0; i < m_undo.count(); ++i)
        if (const auto* step = dynamic_cast<const SkinStep*>(m_undo.command(i)))
            reachable << step->before().origin << step->after().origin;
    for (auto it = m_handouts.begin(); it != m_handouts.end();) {
        if (reachable.contains(it->first)) {
            ++it;
            continue;
        }
        it->second->end();
        it = m_handouts.erase(it);
    }
}

void SkinSession::restore(const State& state)
{
    m_current = state;
    emit skinChanged();
    emit titleChanged();
}

void SkinSession::save(const QString& path, SkinFileKind kind, const QString& depthOption)
{
    if (!m_current.hasSkin) throw std::logic_error("a save needs a skin");
    QImage strip;
    ComposeStrip(m_current.skin, strip);
    // The records below change only after this write has succeeded; if it throws, the skin keeps
    // its former file and its modified mark.
    writeSkinStripFile(strip, path, kind, m_programFolder, m_work, depthOption);
    const QString file = absolute(path);
    m_fileOf.insert(m_current.id, file);
    // Taken after the write, so this save does not itself look like a change from outside.
    m_stamps.insert(file, diskStamp(file));
    m_held.insert(file, m_current.skin);
    emit titleChanged();
}

EditorHandout& SkinSession::handout()
{
    std::unique_ptr<EditorHandout>& own = m_handouts[m_current.origin];
    if (!own) own = std::make_unique<EditorHandout>(m_work, m_handoutFolders);
    return *own;
}

QList<SkinElementId> SkinSession::editorChanges() const
{
    if (!m_current.hasSkin) return {};
    const auto it = m_handouts.find(m_current.origin);
    return it == m_handouts.end() ? QList<SkinElementId>() : it->second->changed();
}

QList<SkinSession::OtherChanges> SkinSession::editorChangesElsewhere() const
{
    QList<OtherChanges> out;
    for (const auto& [origin, handout] : m_handouts) {
        if (origin == m_current.origin) continue;
        const QList<SkinElementId> changed = handout->changed();
        if (changed.isEmpty()) continue;
        const QString file = m_fileOf.value(origin);
        out.append(
            {file.isEmpty() ? QStringLiteral("New.mbm") : QFileInfo(file).fileName(), changed});
    }
    return out;
}

void SkinSession::takeEditorChanges()
{
    Skin after = m_current.skin;
    EditorHandout& own = handout();
    for (SkinElementId id : editorChanges()) {
        const EditorHandout::Reading reading = own.read(id);
        // The list only names candidates; this reading decides, and an element not read as Changed
        // keeps the skin's picture.
        if (reading.state != EditorHandout::State::Changed) continue;
        after.element(id) = reading.picture;
        own.take(id, reading.picture);
    }
    // All the pictures go in by one call, so a single undo takes them back together.
    change(after);
}

void SkinSession::close()
{
    for (auto& [origin, handout] : m_handouts)
        handout->end();
    m_work.remove();
}
