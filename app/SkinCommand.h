#pragma once

#include "Skin.h"

#include <QString>
#include <QUndoCommand>
#include <functional>

// What one undo step puts back: the skin, or no skin at all (the start picture),
// and for a step that brings another skin, the title that names its file.
struct SkinSnapshot
{
    bool hasSkin = false;
    Skin skin;
    QString title; // empty: the title's file name stays as it is
};

// One change of the skin as an undo step; undo and redo hand a snapshot to the
// main window, which takes it as its skin and composes the screens again.
class SkinCommand : public QUndoCommand
{
public:
    using Restore = std::function<void(const SkinSnapshot&)>;

    SkinCommand(Restore restore, SkinSnapshot before, SkinSnapshot after)
        : m_restore(std::move(restore)), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void undo() override { m_restore(m_before); }
    void redo() override { m_restore(m_after); }

private:
    Restore m_restore;
    SkinSnapshot m_before;
    SkinSnapshot m_after;
};
