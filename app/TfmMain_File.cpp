#include "TfmMain.h"

#include "SkinStrip.h"

void TfmMain::mmNewClick()
{
    WorkingStrip = newSkinStrip();
    SplitStrip(WorkingStrip, skin);
    RenderScreens();
    EnterSkinState(QStringLiteral("[New.mbm]"));
}

void TfmMain::mmOpenClick() {}

void TfmMain::mmSaveClick() {}

void TfmMain::SaveDialogTypeChange(FileDialog&) {}
