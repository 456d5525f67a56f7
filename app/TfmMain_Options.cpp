#include "TfmAbout.h"
#include "TfmMain.h"

void TfmMain::mmProgramSetClick() {}

void TfmMain::mmAboutClick()
{
    TfmAbout fmAbout(Lang, frameGeometry(), this);
    fmAbout.exec();
}
