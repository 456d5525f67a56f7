#pragma once

#include "ColourDepth.h"
#include "ConverterRun.h"
#include "PictureIO.h"
#include "ReadOnlyFolder.h"
#include "ScriptedPrompts.h"
#include "SkinFileNames.h"
#include "SkinFiles.h"
#include "SkinStrip.h"
#include "StripLayout.h"
#include "System.h"
#include "TestFiles.h"
#include "TestStrips.h"
#include "TfmBPP.h"
#include "TfmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>

inline Skin skinOf(const QImage& strip)
{
    Skin skin;
    SplitStrip(strip, skin);
    return skin;
}

inline QImage composed(const Skin& skin)
{
    QImage strip;
    ComposeStrip(skin, strip);
    return strip;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// A stand-in for the converter: a shell script that writes one line per run
// (its own name, its working folder, its arguments) to a log. The working one
// keeps a copy of the temp.mbm it was given, answers an unpack with a prepared
// BMP and a build with a copy of temp.bmp, so the "MBM" it writes is the BMP it got.
enum class StubMode { Working, Idle };

inline void writeStub(const QString& path, const QString& log, const QString& prepared,
                      StubMode mode)
{
    QByteArray script = "#!/bin/sh\n"
                        "{ printf '%s' \"$0\"; printf '|%s' \"$(pwd -P)\";"
                        " for a in \"$@\"; do printf '|%s' \"$a\"; done; printf '\\n'; } >> '" +
                        log.toUtf8() + "'\n";
    if (mode == StubMode::Working)
        script += "[ -f temp.mbm ] && cp temp.mbm '" + log.toUtf8() +
                  ".mbm'\n"
                  "if [ \"$1\" = /u ]; then cp '" +
                  prepared.toUtf8() +
                  "' temp.bmp;"
                  " else cp temp.bmp temp.mbm; fi\n";
    else
        script += "echo 'temp.mbm: not an MBM file' >&2\nexit 4\n";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    QVERIFY(
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

struct Run
{
    QString path; // as the converter was started
    QString program;
    QString folder;
    QStringList args;
    QStringList words() const { return QStringList{program} + args; }
};

inline QList<Run> runsIn(const QString& log)
{
    QList<Run> runs;
    const QList<QByteArray> lines = readBytes(log).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) continue;
        QStringList parts = QString::fromUtf8(line).split(QLatin1Char('|'));
        Run r;
        r.path = parts.takeFirst();
        r.program = QFileInfo(r.path).fileName();
        r.folder = parts.takeFirst();
        r.args = parts;
        runs.append(r);
    }
    return runs;
}

inline QString canonical(const QString& folder)
{
    return QDir(folder).canonicalPath();
}

// The colours a strip keeps through our own converter: /c24 keeps every colour
// (it does not copy the SDK tool's change of the greys 128 and 192), /c12 keeps
// four bits of each channel and widens them again as nibble * 17.
inline QImage throughConverter(const QImage& strip, const QString& depth)
{
    QImage out = strip.convertToFormat(QImage::Format_RGB888);
    if (depth != QLatin1String("/c12")) return out;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            out.setPixel(x, y,
                         qRgb((qRed(c) >> 4) * 17, (qGreen(c) >> 4) * 17, (qBlue(c) >> 4) * 17));
        }
    return out;
}

// Makes writes beyond a few bytes fail, as a full disk would; works for root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A 32-bit BMP with a version 5 header whose masks name a fourth byte as alpha,
// holding that value in every pixel, as some painting programs write them.
inline QByteArray bmp32WithAlpha(const QImage& picture, int alpha)
{
    auto put32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const int w = picture.width(), h = picture.height();
    QByteArray pixels;
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = picture.pixel(x, y);
            pixels.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
            pixels.append(char(alpha));
        }
    QByteArray info;
    put32(info, 124);
    put32(info, quint32(w));
    put32(info, quint32(h));
    put16(info, 1);
    put16(info, 32);
    put32(info, 3); // bit fields
    put32(info, quint32(pixels.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, 0);
    put32(info, 0);
    for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        put32(info, mask);
    put32(info, 0x73524742); // sRGB
    info.append(QByteArray(124 - info.size(), '\0'));
    QByteArray file("BM");
    put32(file, quint32(14 + info.size() + pixels.size()));
    put32(file, 0);
    put32(file, quint32(14 + info.size()));
    return file + info + pixels;
}

using DepthAction = std::function<void(TfmBPP&)>;
