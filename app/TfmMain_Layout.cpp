#include "TfmMain.h"

#include "PixelBlocks.h"
#include "ScreenSize.h"
#include "System.h"
#include "WindowSystem.h"

#include <QMenuBar>
#include <cstring>

// The preview takes a whole number of device pixels a skin pixel on every display
// (PixelBlocks.h); the controls around it make room for the size that gives.

namespace {

// How each control follows the preview's difference in size: the controls beside
// it grow as tall, those below it move down, those in its column grow as wide.
struct FollowRow
{
    const char* name;
    Follow x, y;
};
// clang-format off
constexpr FollowRow Follows[] = {
    {"client",     Follow::Stretch, Follow::Stretch},
    {"RadioGroup", Follow::Keep,    Follow::Stretch},
    {"rgKol",      Follow::Keep,    Follow::Move},
    {"Panel",      Follow::Stretch, Follow::Stretch},
    {"Image",      Follow::Stretch, Follow::Stretch},
    {"gbFocus",    Follow::Stretch, Follow::Move},
    {"tbFocus",    Follow::Stretch, Follow::Keep},
};
// clang-format on

const FollowRow* followRow(const char* name)
{
    for (const FollowRow& row : Follows)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

} // namespace

// The preview in the largest block, no larger than the display asks for, with which
// the whole window fits on its screen at its tallest.
void TfmMain::fitToPreviewPixels()
{
    const QSize designed(ScreenWidth, ScreenHeight);
    const QSize room = freeAreaOf(this).size().shrunkBy(windowFrame(this));
    Image->setLargestBlock(0);
    for (int block = Image->block(); block > 1; --block) {
        const QSize growth = blockedSize(designed, block, devicePixelRatioF()) - designed;
        if (tallestSize(growth).width() <= room.width() &&
            tallestSize(growth).height() <= room.height())
            break;
        Image->setLargestBlock(block - 1);
    }
    m_previewGrowth = Image->shownSize(designed) - designed;
    for (const ControlRow<TfmMain>& row : controlRows())
        if (const FollowRow* follow = followRow(row.name))
            place(row.control(*this), followed(row.place, follow->x, follow->y, m_previewGrowth));
    m_client->setFixedSize(m_client->size());
    if (m_outerHeight > 0) setOuterHeight(m_outerHeight);
}

QSize TfmMain::tallestSize(const QSize& previewGrowth) const
{
    // The contacts screen shows the column choice below the preview.
    return {DesignedClientWidth + previewGrowth.width(),
            TallHeight - NonClientHeight + menuBar()->sizeHint().height() + previewGrowth.height()};
}

QPoint TfmMain::placeOnScreen(QPoint wanted) const
{
    const QRect outer(wanted, tallestSize(m_previewGrowth).grownBy(windowFrame(this)));
    return wholeOnScreen(outer, availableScreenAreas());
}
