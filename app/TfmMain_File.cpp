#include "TfmMain.h"

#include "PictureIO.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "TfmBPP.h"

#include <QFileInfo>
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
    const QString path = OpenDialog.fileName;
    // The filter decides the road, not the name: under the MBM filter any file
    // goes to the converter.
    if (OpenDialog.filterIndex == OpenFilterMbm) {
        WorkingStrip = unpackMbmSkin(path, ProgramFolder);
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
        buildMbmSkin(WorkingStrip, path, ProgramFolder, option);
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
}

void TfmMain::SaveDialogTypeChange(FileDialog& dialog)
{
    dialog.defaultExt = skinSaveExtension(dialog.filterIndex);
}
