#include "PreviewFixtures.h"
#include "PreviewScreens.h"

// This program's list of screens, linked in place of the preview library's own
// (preview/PreviewScreenList.cpp), so that a test can add a row.
namespace {

std::span<const PreviewScreen> rowsInUse;

} // namespace

std::span<const PreviewScreen> previewScreens()
{
    return rowsInUse.empty() ? std::span<const PreviewScreen>(PreviewScreens) : rowsInUse;
}

void usePreviewScreens(std::span<const PreviewScreen> rows)
{
    rowsInUse = rows;
}
