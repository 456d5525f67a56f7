#include "PreviewScreens.h"

// Alone in its file, so that a test program may link its own list instead and see a
// screen added to the table reach every window and command.
std::span<const PreviewScreen> previewScreens()
{
    return PreviewScreens;
}
