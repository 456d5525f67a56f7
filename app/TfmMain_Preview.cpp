#include "TfmMain.h"

void TfmMain::RenderScreens()
{
    RadioGroupClick();
}

void TfmMain::RadioGroupClick() {}

void TfmMain::rgKolClick() {}

void TfmMain::tbFocusChange() {}

void TfmMain::ImageClick() {}

void TfmMain::mmSaveScreenClick() {}
