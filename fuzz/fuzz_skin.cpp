// libFuzzer target for opening a skin picture, as the editor and lumaplate do:
// the bytes are read as BMP and as PNG, a picture of the strip's size is split
// into a skin, and that skin must compose back into a strip that splits into
// the same skin. A refusal (std::runtime_error) is fine; anything else is a
// finding.
#include "PictureIO.h"
#include "SkinStrip.h"
#include "StripLayout.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <stdexcept>

// Qt's readers warn about every odd header; the warnings would drown the log.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (PictureKind kind : {PictureKind::Bmp, PictureKind::Png}) {
        try {
            const QImage strip = decodePicture(bytes, kind, QStringLiteral("fuzz"));
            if (strip.width() != StripWidth || strip.height() != StripHeight) continue;
            Skin skin;
            SplitStrip(strip, skin);
            QImage composed;
            ComposeStrip(skin, composed);
            Skin again;
            SplitStrip(composed, again);
            if (!(again == skin)) __builtin_trap();
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
