// Drives the editor's real windows and grabs them for the README and the
// AppStream file; tools/make_screenshots.sh runs it offscreen.
//   lumaplate_screenshots photo OUT.png
//       draws a colourful photo-like picture to make a skin from
//   lumaplate_screenshots windows PROGRAM_FOLDER SKIN OUT_FOLDER
//       main-window.png, skin-map.png and phone-frame.png in English
//   lumaplate_screenshots open-dialog PROGRAM_FOLDER LANGUAGE OUT.png
//       the Open dialog in language 0 (Czech), 1 (English) or 2 (Russian)
#include "Controls.h"
#include "ProgramPlaces.h"
#include "ProgramSettings.h"
#include "System.h"
#include "TfmMain.h"
#include "TfmMap.h"
#include "TfmPhone.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "lumaplate_screenshots: %s\n", qPrintable(text));
    return 1;
}

// An evening sky over hills: strong colours and soft edges, like a photo.
QImage photoLikePicture()
{
    QImage picture(640, 480, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0.0, QColor(40, 20, 110));
    sky.setColorAt(0.45, QColor(200, 50, 120));
    sky.setColorAt(1.0, QColor(255, 170, 40));
    p.fillRect(picture.rect(), sky);
    QRadialGradient sun(420, 300, 110);
    sun.setColorAt(0.0, QColor(255, 250, 190));
    sun.setColorAt(0.35, QColor(255, 210, 60));
    sun.setColorAt(1.0, QColor(255, 120, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(420, 300), 110, 110);
    const QColor hills[] = {QColor(30, 120, 90), QColor(20, 80, 70), QColor(10, 45, 50)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path(QPointF(0, 480));
        for (int x = 0; x <= 640; x += 20)
            path.lineTo(x, 300 + layer * 50 + 30 * std::sin(x / (60.0 + layer * 25) + layer * 2));
        path.lineTo(640, 480);
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    p.end();
    // A little grain, as a camera gives.
    QRandomGenerator grain(7);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int d = int(grain.bounded(13)) - 6;
            row[x] = qRgb(qBound(0, qRed(row[x]) + d, 255), qBound(0, qGreen(row[x]) + d, 255),
                          qBound(0, qBlue(row[x]) + d, 255));
        }
    }
    return picture;
}

// A scratch set.ini; the phones and the converter come from the
// program folder, which is never written.
ProgramPlaces scratchPlaces(const QString& programFolder, const QTemporaryDir& scratch,
                            int language, bool phoneFrame)
{
    ProgramPlaces places{programFolder,
                         true,
                         scratch.filePath(QStringLiteral("set.ini")),
                         {QDir(programFolder).filePath(QStringLiteral("phones"))}};
    ProgramSettings settings;
    settings.Language = language;
    settings.CheckImage = phoneFrame;
    SaveSettings(places.settingsFile, settings);
    return places;
}

// Calls grab on the modal dialog of type Dialog once it is up and has painted.
template <class Dialog> void whenModalIsUp(std::function<void(Dialog*)> act, int tries = 100)
{
    QTimer::singleShot(20, [act, tries] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!d) {
            if (tries > 0) whenModalIsUp<Dialog>(act, tries - 1);
            return;
        }
        // Let the dialog lay out and fill its views before the picture is taken.
        QTimer::singleShot(300, d, [act, d] {
            act(d);
            d->reject();
        });
    });
}

bool save(const QPixmap& picture, const QString& path)
{
    if (picture.isNull() || !picture.save(path, "PNG")) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

int windows(const QString& programFolder, const QString& skinPath, const QString& outFolder)
{
    QTemporaryDir scratch;
    TfmMain fmMain(scratchPlaces(programFolder, scratch, 1, true));
    fmMain.show();
    fmMain.openSkinFile(skinPath);
    if (!fmMain.hasSkin()) return fail(QStringLiteral("cannot open %1").arg(skinPath));
    // The contacts screen in two columns shows the most of a skin at once.
    fmMain.control<RadioGroup>("RadioGroup")->setItemIndex(1);
    fmMain.RadioGroupClick();
    fmMain.control<RadioGroup>("rgKol")->setItemIndex(1);
    fmMain.rgKolClick();
    fmMain.setPhoneFrameVisible(true);
    QApplication::processEvents();
    const QDir out(outFolder);
    bool ok = save(fmMain.grab(), out.filePath(QStringLiteral("main-window.png")));
    ok = save(fmMain.phoneFrame()->grab(), out.filePath(QStringLiteral("phone-frame.png"))) && ok;
    whenModalIsUp<TfmMap>([&](TfmMap* map) {
        ok = save(map->grab(), out.filePath(QStringLiteral("skin-map.png"))) && ok;
    });
    fmMain.mmMapClick();
    fmMain.phoneFrame()->hide();
    return ok ? 0 : 1;
}

int openDialog(const QString& programFolder, int language, const QString& outPath)
{
    QTemporaryDir scratch;
    TfmMain fmMain(scratchPlaces(programFolder, scratch, language, false));
    fmMain.show();
    bool ok = false;
    whenModalIsUp<QFileDialog>([&](QFileDialog* dialog) { ok = save(dialog->grab(), outPath); });
    fmMain.mmOpenClick();
    return ok ? 0 : fail(QStringLiteral("the Open dialog did not come up"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The same font the editor itself sets.
    QApplication::setFont(fixedPixelFont());
    const QStringList args = QApplication::arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("photo") && args.size() == 2)
        return photoLikePicture().save(args[1], "PNG")
                   ? 0
                   : fail(QStringLiteral("cannot write %1").arg(args[1]));
    if (mode == QLatin1String("windows") && args.size() == 4)
        return windows(args[1], args[2], args[3]);
    if (mode == QLatin1String("open-dialog") && args.size() == 4)
        return openDialog(args[1], args[2].toInt(), args[3]);
    return fail(QStringLiteral("usage: photo OUT.png | windows PROGRAM_FOLDER SKIN OUT_FOLDER | "
                               "open-dialog PROGRAM_FOLDER LANGUAGE OUT.png"));
}
