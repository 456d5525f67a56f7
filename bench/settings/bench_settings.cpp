// Reading and writing back a large set.ini (and reading a phone list of the same
// size): hand-edited or tool-written files with thousands of keys and sections
// must not hold up the start of the window.
#include "PhoneList.h"
#include "ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A set.ini of about the given size: the program's section among many foreign
// ones with keysPerSection keys each, repeated keys and comments; with
// keysPerSection 0, every key is a foreign one in the program's own section.
QByteArray largeSetIni(qint64 bytes, qint64 keysPerSection)
{
    QByteArray text = "[ProgramSet]\nCheckImage=1\nImage=Slate\nLanguage=1\nPosX=10\nPosY=20\n";
    const qint64 perSection = keysPerSection > 0 ? keysPerSection : bytes;
    for (int section = 0; text.size() < bytes; ++section) {
        if (keysPerSection > 0)
            text += "\n; tool " + QByteArray::number(section) + "\n[Tool" +
                    QByteArray::number(section) + "]\n";
        for (int key = 0; key < perSection && text.size() < bytes; ++key)
            text +=
                "Key" + QByteArray::number(key) + "=value " + QByteArray::number(key * 7) + "\n";
        text += "Key0=a repeated key\n";
    }
    return text;
}

// A phone list of about the given size: one section per phone.
QByteArray largePhoneList(qint64 bytes)
{
    QByteArray text;
    for (int phone = 0; text.size() < bytes; ++phone)
        text += "[Phone " + QByteArray::number(phone) + "]\nFileName=phone" +
                QByteArray::number(phone) + ".png\nScreenX=32\nScreenY=96\n\n";
    return text;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

void BM_LoadSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("set.ini"));
    writeFile(ini, largeSetIni(state.range(0), state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSettings(ini, ProgramSettings{}));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_SaveSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("set.ini"));
    const QByteArray text = largeSetIni(state.range(0), state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(ini, text);
        state.ResumeTiming();
        SaveSettings(ini, ProgramSettings{});
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ReadPhoneList(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("phones"));
    writeFile(PhoneList::listPath(dir.path()), largePhoneList(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PhoneList::read(dir.path()).models().size());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A list of the given number of phones, read and offered as the settings dialog and
// the phone frame's menu do: time that grows faster than the list holds up the start.
void BM_OfferPhoneSections(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("phones"));
    QByteArray text;
    for (qint64 phone = 0; phone < state.range(0); ++phone)
        text += "[Phone " + QByteArray::number(phone) + "]\nFileName=phone" +
                QByteArray::number(phone % 2) + ".png\nScreenX=32\nScreenY=96\n\n";
    writeFile(PhoneList::listPath(dir.path()), text);
    writeFile(PhoneList::phonesFolder(dir.path()) + QStringLiteral("/phone0.png"), "x");
    for (auto _ : state)
        benchmark::DoNotOptimize(PhoneList::read(dir.path()).offered().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;

} // namespace

// Sizes by keys per section (0: all in the program's own section).
BENCHMARK(BM_LoadSettings)
    ->ArgsProduct({{100 * KiB, 1 * MiB, 10 * MiB}, {200, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSettings)
    ->ArgsProduct({{100 * KiB, 1 * MiB, 10 * MiB}, {200, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPhoneList)
    ->Arg(100 * KiB)
    ->Arg(1 * MiB)
    ->Arg(10 * MiB)
    ->Unit(benchmark::kMillisecond);
// Phones in the list.
BENCHMARK(BM_OfferPhoneSections)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
