#include "TfmMain.h"

void TfmMain::mmMapClick() {}

void TfmMain::mmLoadScrContClick() {}
