#include "TfmMain.h"

#include "CommandGuard.h"
#include "LangRows.h"
#include "PictureIO.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "System.h"
#include "TfmBPP.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>
#include <stdexcept>

namespace {

constexpr int OpenFilterMbm = 2;
constexpr int SaveFilterMbm = 1;
constexpr int SaveFilterBmp = 2;
constexpr int SaveFilterPng = 3;

QString fileTitle(const QString& path)
{
    return QLatin1Char('[') + QFileInfo(path).fileName() + QLatin1Char(']');
}

} // namespace

void TfmMain::mmNewClick()
{
    startNewSkin(newSkinStrip());
}

void TfmMain::startNewSkin(const QImage& strip)
{
    replaceSkin([&]() -> std::optional<LoadedStrip> {
        return LoadedStrip{strip, QStringLiteral("[New.mbm]"), QString()};
    });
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
        return LoadedStrip{strip, QStringLiteral("[New.mbm]"), QString()};
    });
}

void TfmMain::mmOpenClick()
{
    replaceSkin([this]() -> std::optional<LoadedStrip> {
        OpenDialog.fileName.clear();
        if (!OpenDialog.execute(this)) return std::nullopt;
        // The filter decides the road, not the name: under the MBM filter any file
        // goes to the converter.
        return readSkin(OpenDialog.fileName, OpenDialog.filterIndex == OpenFilterMbm
                                                 ? SkinRoad::Converter
                                                 : SkinRoad::Picture);
    });
}

void TfmMain::openSkinFile(const QString& path)
{
    replaceSkin([&]() -> std::optional<LoadedStrip> {
        return readSkin(path, skinFileKindOf(path) == SkinFileKind::Mbm ? SkinRoad::Converter
                                                                        : SkinRoad::Picture);
    });
}

TfmMain::LoadedStrip TfmMain::readSkin(const QString& path, SkinRoad road)
{
    if (road == SkinRoad::Converter)
        return {unpackMbmSkin(path, ProgramFolder, Work), fileTitle(path), path};
    if (pictureKindOf(path) == PictureKind::Png) {
        PngPicture = readPicture(path, PictureKind::Png);
        return {PngPicture, fileTitle(path), path};
    }
    return {readPicture(path, PictureKind::Bmp), fileTitle(path), path};
}

// Every way to a new or another skin comes through here, so none of them can
// throw away unsaved changes without the question.
void TfmMain::replaceSkin(const std::function<std::optional<LoadedStrip>()>& fetch)
{
    if (!askSaveChanges()) return;
    const std::optional<LoadedStrip> loaded = fetch();
    if (!loaded) return;
    WorkingStrip = loaded->strip;
    if (!hasStripSize(WorkingStrip)) {
        prompts().message(this, Lang.row(Row::Error), Lang.row(Row::SkinSizeMismatch),
                          MessageIcon::Error);
        return;
    }
    SkinSnapshot after{true, Skin(), loaded->title};
    SplitStrip(WorkingStrip, after.skin);
    pushSkinChange(std::move(after));
    // A skin just opened or made is what its title names: nothing unsaved yet.
    undoStack->setClean();
    if (!loaded->path.isEmpty()) rememberSkin(loaded->path);
}

bool TfmMain::skinModified() const
{
    return m_hasSkin && windowTitle().endsWith(QLatin1String("*]"));
}

bool TfmMain::askSaveChanges()
{
    if (!skinModified()) return true;
    enum { Save, Discard, Cancel };
    const int answer =
        prompts().ask(this, QString::fromLatin1(ApplicationTitle),
                      Lang.row(Row::SaveChangesQuestion).arg(titleFileName(windowTitle())),
                      {Lang.row(Row::Save), Lang.row(Row::Discard), Lang.row(Row::Cancel)}, Cancel);
    if (answer == Save) return saveSkin();
    return answer == Discard;
}

void TfmMain::openStartArguments(const QStringList& arguments)
{
    const QString path = skinFileArgument(arguments);
    if (!path.isEmpty()) openSkinFile(path);
}

void TfmMain::mmRecentClick(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        Settings.RecentSkins.removeAll(path);
        fillRecentMenu();
        prompts().message(this, QString::fromLatin1(ApplicationTitle),
                          ExpandLineBreaks(Lang.row(Row::RecentSkinMissing)).arg(path),
                          MessageIcon::Information);
        return;
    }
    openSkinFile(path);
}

void TfmMain::rememberSkin(const QString& path)
{
    addRecentSkin(Settings, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    fillRecentMenu();
}

void TfmMain::fillRecentMenu()
{
    mmRecent->clear();
    int n = 0;
    for (const QString& path : std::as_const(Settings.RecentSkins)) {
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
    ComposeStrip(skin, WorkingStrip);
    SaveDialog.fileName = suggestedSaveName(windowTitle());
    // The screen save borrows this dialog, so the skin save puts its own
    // type-change handler back each time.
    SaveDialog.onTypeChange = [this](FileDialog& dialog) { SaveDialogTypeChange(dialog); };
    SaveDialogTypeChange(SaveDialog);
    if (!SaveDialog.execute(this)) return false;
    const QString path = SaveDialog.fileName;
    switch (SaveDialog.filterIndex) {
    case SaveFilterMbm: {
        QString option;
        {
            TfmBPP fmBPP([this](int row) { return Lang.row(row); }, this, Settings.Depth);
            if (fmBPP.exec() != QDialog::Accepted) return false;
            option = fmBPP.option();
            Settings.Depth = fmBPP.chosenItem();
        }
        buildMbmSkin(WorkingStrip, path, ProgramFolder, Work, option);
        break;
    }
    case SaveFilterBmp:
        writePicture(WorkingStrip, path, PictureKind::Bmp);
        break;
    case SaveFilterPng:
        writePicture(WorkingStrip, path, PictureKind::Png);
        break;
    default:
        throw std::runtime_error(
            QStringLiteral("%1: no skin file type was chosen").arg(path).toStdString());
    }
    setWindowTitle(fileTitle(path));
    undoStack->setClean();
    rememberSkin(path);
    return true;
}

void TfmMain::SaveDialogTypeChange(FileDialog& dialog)
{
    dialog.defaultExt = skinSaveExtension(dialog.filterIndex);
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
