#include "TfmMain.h"

#include "CommandGuard.h"
#include "PictureIO.h"
#include "System.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "TfmBPP.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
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
    WorkingStrip = strip;
    SplitStrip(WorkingStrip, skin);
    RenderScreens();
    EnterSkinState(QStringLiteral("[New.mbm]"));
}

void TfmMain::mmNewFromPictureClick()
{
    PhotoDialog.fileName.clear();
    if (!PhotoDialog.execute(this))
        return;
    // The picture's type list doubles as the choice of a dark or a light skin.
    const PhotoStyle style = PhotoDialog.filterIndex == 2 ? PhotoStyle::Light : PhotoStyle::Dark;
    const Skin made = skinFromPhoto(readPhoto(PhotoDialog.fileName), style);
    QImage strip;
    ComposeStrip(made, strip);
    startNewSkin(strip);
}

void TfmMain::mmOpenClick()
{
    OpenDialog.fileName.clear();
    if (!OpenDialog.execute(this))
        return;
    // The filter decides the road, not the name: under the MBM filter any file
    // goes to the converter.
    openSkin(OpenDialog.fileName,
             OpenDialog.filterIndex == OpenFilterMbm ? SkinRoad::Converter : SkinRoad::Picture);
}

void TfmMain::openSkinFile(const QString& path)
{
    openSkin(path, skinFileKindOf(path) == SkinFileKind::Mbm ? SkinRoad::Converter
                                                             : SkinRoad::Picture);
}

void TfmMain::openSkin(const QString& path, SkinRoad road)
{
    if (road == SkinRoad::Converter) {
        WorkingStrip = unpackMbmSkin(path, Places.runFolder);
    } else if (pictureKindOf(path) == PictureKind::Png) {
        PngPicture = readPicture(path, PictureKind::Png);
        WorkingStrip = PngPicture;
    } else {
        WorkingStrip = readPicture(path, PictureKind::Bmp);
    }
    if (!hasStripSize(WorkingStrip)) {
        prompts().message(this, Lang.row(67), Lang.row(68), MessageIcon::Error);
        return;
    }
    SplitStrip(WorkingStrip, skin);
    RenderScreens();
    EnterSkinState(fileTitle(path));
    rememberSkin(path);
}

void TfmMain::openStartArguments(const QStringList& arguments)
{
    const QString path = skinFileArgument(arguments);
    if (!path.isEmpty())
        openSkinFile(path);
}

void TfmMain::mmRecentClick(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        Settings.RecentSkins.removeAll(path);
        fillRecentMenu();
        prompts().message(this, QString::fromLatin1(ApplicationTitle),
                          ExpandLineBreaks(Lang.row(Row::RecentSkinMissing)).arg(path), MessageIcon::Information);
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
        QAction* item = mmRecent->addAction(
            QStringLiteral("&%1 %2").arg(n).arg(QString(path).replace(QLatin1Char('&'),
                                                                        QLatin1String("&&"))));
        connect(item, &QAction::triggered, this,
                [this, path] { runCommand(this, [&] { mmRecentClick(path); }); });
    }
    mmRecent->setEnabled(n > 0);
}

void TfmMain::mmSaveClick()
{
    ComposeStrip(skin, WorkingStrip);
    SaveDialog.fileName = suggestedSaveName(windowTitle());
    // The screen save borrows this dialog, so the skin save puts its own
    // type-change handler back each time.
    SaveDialog.onTypeChange = [this](FileDialog& dialog) { SaveDialogTypeChange(dialog); };
    SaveDialogTypeChange(SaveDialog);
    if (!SaveDialog.execute(this))
        return;
    const QString path = SaveDialog.fileName;
    switch (SaveDialog.filterIndex) {
    case SaveFilterMbm: {
        QString option;
        {
            TfmBPP fmBPP([this](int row) { return Lang.row(row); }, this);
            fmBPP.exec();
            option = fmBPP.option();
        }
        buildMbmSkin(WorkingStrip, path, Places.runFolder, option);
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
    rememberSkin(path);
}

void TfmMain::SaveDialogTypeChange(FileDialog& dialog)
{
    dialog.defaultExt = skinSaveExtension(dialog.filterIndex);
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    runCommand(this, [&] { openSkinFile(path); });
}
