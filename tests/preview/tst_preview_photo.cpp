/*
 * Checks skins made from photos: that their texts and marks can be read, that their backgrounds
 * come from the photo, and that the same photo gives the same skin each time. photoOf draws the
 * test photos by name, from gradients to nearly flat pictures, so no image files are needed. The
 * first two tests call skinFromPhoto directly, and the last runs the new command as a separate
 * process and then has check --strict judge its result. The hashes in the second test tie the
 * skins to exact bytes.
 */
#include "tst_preview.h"

#include "ColourDepth.h"
#include "PreviewFixtures.h"
#include "Readability.h"
#include "SkinFiles.h"
#include "SkinFromPhoto.h"
#include "SkinStrip.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

using E = SkinElementId;

// The name must match one of the branches exactly; any other text gives the very wide picture at
// the end, without an error.
QImage photoOf(const QString& kind)
{
    if (kind == QLatin1String("gradient")) {
        // Red rises and blue falls across the full range: x = 0 gives 0 and 255, x = 299 gives 255
        // and 0. Green goes slowly from 60 to 159 down the picture.
        QImage p(300, 200, QImage::Format_RGB888);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                p.setPixel(x, y, qRgb(255 * x / 299, 60 + y / 2, 255 - 255 * x / 299));
        return p;
    }
    if (kind == QLatin1String("noise")) {
        QImage p(160, 160, QImage::Format_RGB888);
        // A fixed seed gives the same noise in each run, so a failure can be repeated.
        QRandomGenerator random(12345);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                p.setPixel(x, y, random.generate() & 0xFFFFFF);
        return p;
    }
    if (kind == QLatin1String("two flat colours")) {
        QImage p(200, 200, QImage::Format_RGB888);
        p.fill(qRgb(230, 40, 40));
        // The painter is a temporary and ends with this statement, so it no longer holds the
        // picture when p is returned.
        QPainter(&p).fillRect(100, 0, 100, 200, QColor(20, 60, 200));
        return p;
    }
    if (kind == QLatin1String("one flat colour")) {
        QImage p(100, 100, QImage::Format_RGB888);
        p.fill(qRgb(90, 160, 90));
        return p;
    }
    if (kind == QLatin1String("nearly white") || kind == QLatin1String("nearly black")) {
        // Each channel takes eight neighbouring values: 246 to 253 for the white one and 2 to 9
        // for the black one. That leaves almost no contrast in the photo itself.
        const int base = kind == QLatin1String("nearly white") ? 246 : 2;
        QImage p(128, 128, QImage::Format_RGB888);
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                p.setPixel(x, y, qRgb(base + x % 8, base + y % 8, base + (x + y) % 8));
        return p;
    }
    if (kind == QLatin1String("64x64")) {
        // The one picture with an alpha channel, from 128 to 191, at the smallest size that the
        // new command accepts.
        QImage p(64, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                p.setPixel(x, y, qRgba(x * 4, y * 4, 128, 128 + x));
        return p;
    }
    // Very wide: a sky over a field, 2000x64.
    QImage p(2000, 64, QImage::Format_RGB888);
    // The sky's brightest row is y = 29, with 100 + 116 = 216 red and 160 + 58 = 218 green, so no
    // channel leaves its range.
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y,
                       y < 30 ? qRgb(100 + y * 4, 160 + y * 2, 250) : qRgb(60, 140 + x % 50, 40));
    return p;
}

// Compares each pixel with the top left one and stops at the first that differs.
bool flat(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0)) return false;
    return true;
}

} // namespace

void TestPreview::skinFromPhoto_readsWellAndUsesThePhoto_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<int>("style");
    for (const char* kind : {"gradient", "noise", "two flat colours", "one flat colour",
                             "nearly white", "nearly black", "64x64", "very wide"}) {
        QTest::addRow("%s, dark", kind) << QString::fromLatin1(kind) << int(PhotoStyle::Dark);
        QTest::addRow("%s, light", kind) << QString::fromLatin1(kind) << int(PhotoStyle::Light);
    }
}

void TestPreview::skinFromPhoto_readsWellAndUsesThePhoto()
{
    QFETCH(QString, photo);
    QFETCH(int, style);

    const QImage picture = photoOf(photo);
    const Skin skin = skinFromPhoto(picture, PhotoStyle(style));
    QImage strip;
    ComposeStrip(skin, strip);
    QCOMPARE(strip.size(), QSize(176, 500));

    // Every pair: texts on elements, on the menus' fills and on the screen's
    // white, and the fixed marks of the settings and the submenu.
    const std::vector<PairReadability> table = checkReadability(skin);
    // Without this a table that came back short or empty would pass the loop below unnoticed.
    QCOMPARE(table.size(), screenReadabilityPairs().size());
    // What check --strict asks: texts at 4.5:1, marks and highlights at 3:1.
    for (std::size_t i = 0; i < table.size(); ++i)
        QVERIFY2(table[i].ratio.worstDecile >= pairBound(table[i].kind),
                 qPrintable(QStringLiteral("pair %1: %2").arg(i).arg(table[i].ratio.worstDecile)));
    // So does the skin as an MBM at the default depth holds it: saving drops the
    // low bits of every colour.
    Skin saved;
    // The strip takes the loss of the default depth and is split again, so the colours measured
    // are those a saved skin would have after loading.
    SplitStrip(asStoredInMbm(strip, defaultColourDepthOption()), saved);
    const std::vector<PairReadability> savedTable = checkReadability(saved);
    for (std::size_t i = 0; i < savedTable.size(); ++i)
        QVERIFY2(
            savedTable[i].ratio.worstDecile >= pairBound(savedTable[i].kind),
            qPrintable(
                QStringLiteral("saved, pair %1: %2").arg(i).arg(savedTable[i].ratio.worstDecile)));
    // The menu text must read on the plain fill and on the selected one, and the two fills must
    // also stand apart from each other, or the selection could not be seen.
    const QRgb menuText = skinColourToQRgb(skin.colour(SkinColourId::FontMenu));
    QVERIFY(contrastRatio(menuText, skinColourToQRgb(skin.colour(SkinColourId::BgMenu))) >=
            PhotoSkinContrast);
    QVERIFY(contrastRatio(menuText, skinColourToQRgb(skin.colour(SkinColourId::SelMenu))) >=
            PhotoSkinContrast);
    QVERIFY(contrastRatio(skinColourToQRgb(skin.colour(SkinColourId::BgMenu)),
                          skinColourToQRgb(skin.colour(SkinColourId::SelMenu))) >= NonTextContrast);
    QVERIFY(skin.colour(SkinColourId::BgMenu) != skin.colour(SkinColourId::SelMenu));

    // The large backgrounds come from the photo: flat only where it is. A
    // photo of eight greys next to black, lightened far enough for a highlight
    // to show between it and dark text, keeps none of its greys apart.
    const bool flattened =
        photo == QLatin1String("nearly black") && PhotoStyle(style) == PhotoStyle::Light;
    // For a nearly black photo in the light style only BgChat is examined; for all others the
    // three backgrounds must be flat exactly when the photo has a single colour.
    for (E e : {E::BgCont, E::BgChat, E::BgSet})
        if (!flattened || e == E::BgChat)
            QCOMPARE(flat(skin.element(e)), photo == QLatin1String("one flat colour"));

    // A second call must give the same skin, so nothing random or left over from the first call
    // may enter the result.
    QVERIFY(skinFromPhoto(picture, PhotoStyle(style)) == skin);
}

void TestPreview::skinFromPhoto_keepsItsSkinOnOneThread_data()
{
    QTest::addColumn<QString>("photo");
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArray>("md5"); // of the composed strip's RGB bytes, rows top first
    // The skins these photos give with the palette found on 8 threads (the same as on
    // 1): finding it on one thread must not change them.
    QTest::newRow("noise, dark") << "noise" << int(PhotoStyle::Dark)
                                 << QByteArray("37f647e1b1c94827195a0d685a5ab0b4");
    QTest::newRow("noise, light") << "noise" << int(PhotoStyle::Light)
                                  << QByteArray("912813c8751a6e3bc0a5bd66b4f7dd41");
    QTest::newRow("stripes, dark")
        << "stripes" << int(PhotoStyle::Dark) << QByteArray("c1c5bbf2650bdefa06e49309bf70cd13");
    QTest::newRow("stripes, light")
        << "stripes" << int(PhotoStyle::Light) << QByteArray("4676628b6c66ebc3308f0aed3bcd66ac");
}

void TestPreview::skinFromPhoto_keepsItsSkinOnOneThread()
{
    QFETCH(QString, photo);
    QFETCH(int, style);
    QFETCH(QByteArray, md5);
    // Integer patterns, the same on every machine; noise has thousands of colours.
    const bool noise = photo == QLatin1String("noise");
    QImage picture(noise ? 200 : 640, noise ? 150 : 480, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Unsigned arithmetic wraps in a defined way, which keeps the pattern equal
            // everywhere. For x = 1, y = 0 the value is 73856093, or 0x0466F45D, and the pixel
            // becomes (102, 244, 93). The stripes at x = 100, y = 64 give (300 & 255, 420 & 255,
            // 100) = (44, 164, 100).
            const quint32 v = (quint32(x) * 73856093u) ^ (quint32(y) * 19349663u);
            picture.setPixel(x, y,
                             noise ? qRgb(int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF)
                                   : qRgb((x * 3) & 255, (y * 5 + x) & 255, (x * y / 64) & 255));
        }
    QImage strip;
    ComposeStrip(skinFromPhoto(picture, PhotoStyle(style)), strip);
    // The hash below reads three bytes per pixel, so another format would give wrong bytes or read
    // past the end of a row.
    QCOMPARE(strip.format(), QImage::Format_RGB888);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Goes row by row and takes width * 3 bytes, as QImage may pad its rows to a multiple of four
    // and padding must not enter the hash.
    for (int y = 0; y < strip.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(strip.constScanLine(y)),
                                    strip.width() * 3));
    QCOMPARE(hash.result().toHex(), md5);
}

void TestPreview::newCommand_fromPhoto_data()
{
    QTest::addColumn<QString>("photoName");
    // The size also tells the test what to put at the path: a valid size writes a picture, 0x0 a
    // text, and -1x-1 nothing at all.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("jpeg, dark") << "photo.jpg" << QSize(200, 150) << QStringList{} << 0 << "";
    // A phone camera's photo: decoded at the size the skin needs, never whole.
    QTest::newRow("48-megapixel jpeg, light")
        << "camera.jpg" << QSize(8000, 6000) << QStringList{"--style", "light"} << 0 << "";
    QTest::newRow("bmp, light") << "photo.bmp" << QSize(64, 64) << QStringList{"--style", "light"}
                                << 0 << "";
    // One pixel under the limit in height while the width is ample, so each side has to be checked
    // by itself.
    QTest::newRow("63 pixels high") << "small.png" << QSize(100, 63) << QStringList{} << 2
                                    << "small.png: the picture is 100x63, at least 64x64";
    QTest::newRow("no picture") << "text.png" << QSize(0, 0) << QStringList{} << 2
                                << "text.png: cannot be read as a picture";
    QTest::newRow("missing photo")
        << "none.jpg" << QSize(-1, -1) << QStringList{} << 2 << "none.jpg: cannot be read";
    QTest::newRow("unknown style") << "photo.png" << QSize(80, 80) << QStringList{"--style", "grey"}
                                   << 2 << "--style takes dark or light";
}

void TestPreview::newCommand_fromPhoto()
{
    QFETCH(QString, photoName);
    QFETCH(QSize, size);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString photo = dir.filePath(photoName);
    // QSize(-1, -1) counts as empty too, so the width of 0 is what tells the text file from the
    // missing one.
    if (size.isEmpty() && size.width() == 0) {
        QFile f(photo);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no picture here") > 0);
    } else if (size.isValid()) {
        // The scaling ignores the proportions and gives exactly the size in the row; the extension
        // of the name decides the file format.
        QVERIFY(photoOf(QStringLiteral("gradient")).scaled(size).save(photo));
    }
    const QString program = builtProgram(QStringLiteral("lumaplate"));
    QByteArray first;
    // Two runs with the same photo must write the same bytes. In the failing rows the first run
    // settles everything and the test returns from inside the loop.
    for (const char* out : {"one.png", "two.png"}) {
        QProcess p;
        p.start(program,
                QStringList{"new", dir.filePath(QLatin1String(out)), "--from", photo} + options);
        // Waits up to 60 seconds, as the 48-megapixel photo may take longer than the default of 30
        // allows on a slow machine.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), exitCode);
        if (exitCode != 0) {
            QVERIFY2(QString::fromLocal8Bit(p.readAllStandardError()).contains(message),
                     qPrintable(message));
            // A refused photo must not leave an output file, not even an empty one.
            QVERIFY(!QFile::exists(dir.filePath(QLatin1String(out))));
            return;
        }
        QFile written(dir.filePath(QLatin1String(out)));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // An empty first marks the first run, whose bytes are kept for the second to be compared
        // with.
        if (first.isEmpty())
            first = bytes;
        else
            QVERIFY2(bytes == first, "a second run gave other bytes");
    }
    QProcess check;
    // Reached only by the rows that succeed. The program judges its own output here, with marks
    // and highlights counted as well as texts.
    check.start(program, QStringList{"check", dir.filePath(QStringLiteral("one.png")), "--strict"});
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), 0);
}
