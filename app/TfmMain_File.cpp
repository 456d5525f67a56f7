#include "TfmMain.h"

#include "CommandGuard.h"
#include "FailureTexts.h"
#include "FileNames.h"
#include "LangRows.h"
#include "PictureIO.h"
#include "SkinFileDialogs.h"
#include "SkinFileNames.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"
#include "TfmBPP.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <stdexcept>

void TfmMain::mmNewClick()
{
    startNewSkin(newSkinStrip());
}

void TfmMain::startNewSkin(const QImage& strip)
{
    replaceSkin([&]() -> std::optional<LoadedStrip> { return LoadedStrip{strip, QString()}; });
}

void TfmMain::mmNewDarkFromPictureClick()
{
    newFromPicture(PhotoStyle::Dark);
}

void TfmMain::mmNewLightFromPictureClick()
{
    newFromPicture(PhotoStyle::Light);
}

void TfmMain::newFromPicture(PhotoStyle style)
{
    replaceSkin([this, style]() -> std::optional<LoadedStrip> {
        PhotoDialog.fileName.clear();
        if (!PhotoDialog.execute(this)) return std::nullopt;
        const Skin made = skinFromPhoto(readPhoto(PhotoDialog.fileName), style);
        QImage strip;
        ComposeStrip(made, strip);
        return LoadedStrip{strip, QString()};
    });
}

void TfmMain::mmOpenClick()
{
    replaceSkin([this]() -> std::optional<LoadedStrip> {
        OpenDialog.fileName.clear();
        if (!OpenDialog.execute(this)) return std::nullopt;
        // The type decides the kind, not the name: under the MBM type any file goes
        // to the converter.
        return readSkin(
            OpenDialog.fileName,
            openedKind(KindDialog::OpenSkin, OpenDialog.filterIndex, OpenDialog.fileName));
    });
}

void TfmMain::openSkinFile(const QString& path)
{
    replaceSkin(
        [&]() -> std::optional<LoadedStrip> { return readSkin(path, skinFileKindOf(path)); });
}

TfmMain::LoadedStrip TfmMain::readSkin(const QString& path, SkinFileKind kind)
{
    return {m_session.readStrip(path, kind), path};
}

// Every way to a new or another skin comes through here, so none of them can
// throw away unsaved changes, or the paint program's, without the question.
void TfmMain::replaceSkin(const std::function<std::optional<LoadedStrip>()>& fetch)
{
    if (!askAboutEditorChanges() || !askSaveChanges()) return;
    std::optional<LoadedStrip> loaded;
    try {
        // Most files say their size in the header, before their pixels are decoded.
        loaded = fetch();
        if (!loaded) return;
        requireStripSize(loaded->strip, loaded->path);
    } catch (const PictureSizeError& e) {
        prompts().message(this, m_lang.row(Row::Error), skinSizeText(m_lang, e),
                          MessageIcon::Error);
        return;
    }
    // What the paint program saved and the user chose to discard is not kept for undo.
    if (!m_session.editorChanges().isEmpty()) m_session.handout().end();
    if (loaded->path.isEmpty()) {
        m_session.startNew(loaded->strip);
        return;
    }
    m_session.startOpened(loaded->strip, loaded->path);
    rememberSkin(loaded->path);
}

bool TfmMain::askSaveChanges()
{
    if (!m_session.isModified()) return true;
    enum { Save, Discard, Cancel };
    const int answer = prompts().ask(
        this, QString::fromLatin1(ApplicationTitle),
        m_lang.row(Row::SaveChangesQuestion).arg(shownName(m_session.fileName())),
        {m_lang.row(Row::Save), m_lang.row(Row::Discard), m_lang.row(Row::Cancel)}, Cancel);
    if (answer == Save) return saveSkin();
    return answer == Discard;
}

void TfmMain::openStartArguments(const QStringList& arguments)
{
    const QString path = skinFileArgument(arguments);
    if (path.isEmpty()) return;
    openSkinFile(path);
    // No dialog chose the folder, so the next Open starts where that skin lies.
    if (m_session.hasSkin() && m_session.filePath() == QFileInfo(path).absoluteFilePath())
        m_settings.SkinFolder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

void TfmMain::mmRecentClick(const QString& path)
{
    // A name kept in bytes that are no text is refused by the opener, naming it.
    if (isUsableName(path) && !QFileInfo(path).isFile()) {
        m_settings.RecentSkins.removeAll(path);
        fillRecentMenu();
        prompts().message(this, QString::fromLatin1(ApplicationTitle),
                          ExpandLineBreaks(m_lang.row(Row::RecentSkinMissing)).arg(shownName(path)),
                          MessageIcon::Information);
        return;
    }
    openSkinFile(path);
}

void TfmMain::rememberSkin(const QString& path)
{
    addRecentSkin(m_settings, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    fillRecentMenu();
}

void TfmMain::fillRecentMenu()
{
    mmRecent->clear();
    int n = 0;
    for (const QString& path : std::as_const(m_settings.RecentSkins)) {
        ++n;
        QAction* item = mmRecent->addAction(QStringLiteral("&%1 %2").arg(n).arg(
            QString(path).replace(QLatin1Char('&'), QLatin1String("&&"))));
        connect(item, &QAction::triggered, this,
                [this, path] { runCommand(this, [&] { mmRecentClick(path); }); });
    }
    mmRecent->setEnabled(n > 0);
}

void TfmMain::mmSaveClick()
{
    saveSkin();
}

bool TfmMain::saveSkin()
{
    SaveDialog.fileName = suggestedSaveName(m_session.title());
    SaveDialogTypeChange(SaveDialog);
    if (!SaveDialog.execute(this)) return false;
    if (!kindOfType(KindDialog::SaveSkin, SaveDialog.filterIndex))
        throw std::runtime_error(QStringLiteral("%1: no skin file type was chosen")
                                     .arg(SaveDialog.fileName)
                                     .toStdString());
    // The name decides what the file holds, so the name and the bytes never disagree.
    const auto [path, kind] = skinSaveTarget(SaveDialog.fileName, SaveDialog.filterIndex);
    if (m_session.changedOnDisk(path)) {
        // Another program (a second editor) saved it since we read or wrote it.
        enum { Save, Cancel };
        const int answer = prompts().ask(this, QString::fromLatin1(ApplicationTitle),
                                         m_lang.row(Row::ChangedOnDisk).arg(shownName(path)),
                                         {m_lang.row(Row::Save), m_lang.row(Row::Cancel)}, Cancel);
        if (answer != Save) return false;
    }
    QString option;
    if (kind == SkinFileKind::Mbm) {
        TfmBPP fmBPP(m_lang, this, m_settings.Depth);
        if (fmBPP.exec() != QDialog::Accepted) return false;
        option = fmBPP.option();
        m_settings.Depth = fmBPP.chosenItem();
    }
    m_session.save(path, kind, option);
    rememberSkin(path);
    return true;
}

void TfmMain::SaveDialogTypeChange(FileDialog& dialog)
{
    followChosenKind(dialog, KindDialog::SaveSkin);
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfmMain::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    runCommand(this, [&] { openSkinFile(path); });
}
