/*
 * Runs the built bmconv program to its end for a test, and paints a picture from a formula so that
 * a test can work out what a pixel should be.
 */
#include "BmconvRuns.h"

#include "TestFiles.h"

#include <QProcess>

namespace fixtures {

Run runBmconv(const QString& folder, const QStringList& args)
{
    const QString program = builtProgram(QStringLiteral("bmconv"));
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    // False both when the program cannot start and when it is still running after 20 seconds.
    if (!process.waitForFinished(20000))
        qFatal("bmconv did not start or finish: %s", qPrintable(program));
    // A Windows console program ends its lines with CR LF.
    const auto text = [](QByteArray bytes) {
        return QString::fromLocal8Bit(bytes.replace("\r\n", "\n"));
    };
    // exitCode() means something only after a normal exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

QImage stripPicture()
{
    QImage strip(176, 500, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb((x * 3 + y) & 255, (y / 2) & 255, (x ^ y) & 255));
    return strip;
}

} // namespace fixtures
