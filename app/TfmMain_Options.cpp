#include "TfmMain.h"

void TfmMain::mmProgramSetClick() {}

void TfmMain::mmAboutClick() {}
