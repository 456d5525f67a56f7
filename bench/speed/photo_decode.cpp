// bench_photo_decode make FILE.jpg   draws a 4000x3000 photo-like JPEG
// bench_photo_decode FILE            decodes it at the reduced size a skin from a
//                                    photo asks for (shorter side 704), nothing else
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// SYNC: preview/SkinFromPhoto.cpp photoDecodeSize (the shorter side of 4x the strip).
constexpr int WorkSide = 4 * 176;

int make(const QString& path)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    // The fixed seed gives the same noise, and so the same pixels, on each run.
    QRandomGenerator noise(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const double u = x / 4000.0, v = y / 3000.0;
            const int grain = int(noise.bounded(24)) - 12;
            // The waves and the grain of -12 to 11 can leave the range of a colour byte: green at
            // v = 0 falls to about -62. qBound clamps the value, as qRgb would keep just its low
            // eight bits.
            row[x] = qRgb(qBound(0, int(200 * u + 40 * std::sin(9 * v)) + grain, 255),
                          qBound(0, int(160 * v + 50 * std::cos(7 * u)) + grain, 255),
                          qBound(0, int(120 + 90 * std::sin(5 * (u + v))) + grain, 255));
        }
    }
    return photo.save(path, "JPEG", 90) ? 0 : 1;
}

int decode(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The stored size comes before any rotation, which swaps the sides but leaves the shorter one
    // the same.
    const QSize stored = reader.size();
    const int shorter = std::min(stored.width(), stored.height());
    // Smaller pictures are not enlarged. 4000x3000 gives a scale of 704 / 3000, so 939x704 is
    // asked for.
    if (shorter > WorkSide) {
        const double scale = double(WorkSide) / shorter;
        reader.setScaledSize(QSize(int(std::lround(stored.width() * scale)),
                                   int(std::lround(stored.height() * scale))));
        reader.setQuality(100);
    }
    const QImage photo = reader.read();
    // A failed read prints 0x0 and returns 1, so a script can tell it from a decoded picture.
    std::printf("%dx%d\n", photo.width(), photo.height());
    return photo.isNull() ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("make")) return make(args[2]);
    if (args.size() == 2) return decode(args[1]);
    std::fputs("usage: bench_photo_decode make FILE.jpg | FILE\n", stderr);
    return 2;
}
