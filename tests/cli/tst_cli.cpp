// lumaplate as a script meets it: one way to give options, one exit rule, one
// line naming the file and the reason, and writes that leave all or nothing.

#include "Commands.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"
#include "TestStrips.h"
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

ProgramRun lumaplate(const QStringList& args)
{
    return runProgram(builtProgram(QStringLiteral("lumaplate")), args);
}

// Lines of stderr that are ours, not the toolkit's start-up chatter.
QStringList ourLines(const QString& errors)
{
    QStringList lines;
    for (const QString& l : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (l.startsWith(QLatin1String("lumaplate"))) lines << l;
    return lines;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// "@name" is a file of the test's folder, "@ro/name" one in a read-only folder.
QStringList placed(QStringList args, const QString& folder)
{
    for (QString& a : args)
        if (a.startsWith(QLatin1Char('@'))) a = QDir(folder).filePath(a.mid(1));
    return args;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void everyCommand_failsWithStatus2AndOneLine_data();
    void everyCommand_failsWithStatus2AndOneLine();
    void badInput_givesOneLineAndNothingElse_data();
    void badInput_givesOneLineAndNothingElse();
    void optionValues_takeBothForms_data();
    void optionValues_takeBothForms();
    void help_andVersion();
    void render_writesAllScreensOrNone();

private:
    // The folder every run starts from: a skin, a photo and an empty read-only folder.
    void makeInputs(const QString& folder);
    const QStringList Inputs{"photo.png", "ro", "skin.png", "small.png"};
};

void TestCli::makeInputs(const QString& folder)
{
    const QDir d(folder);
    QVERIFY(distinctStrip().save(d.filePath(QStringLiteral("skin.png")), "PNG"));
    QVERIFY(distinctStripOfHeight(499).save(d.filePath(QStringLiteral("small.png")), "PNG"));
    QVERIFY(distinctStrip(3).scaled(80, 80).save(d.filePath(QStringLiteral("photo.png")), "PNG"));
    QVERIFY(d.mkdir(QStringLiteral("ro")));
}

void TestCli::everyCommand_failsWithStatus2AndOneLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, const QStringList& args, const char* message) {
        QTest::newRow(name) << args << QString::fromUtf8(message);
    };
    // clang-format off
    row("render: bad option", {"render", "@skin.png", "@out", "--bogus"}, "lumaplate render: unknown option '--bogus'");
    row("render: bad value", {"render", "@skin.png", "@out", "--focus=15"}, "lumaplate render: --focus takes a whole number from 0 to 14, not '15'");
    row("render: missing input", {"render", "@none.png", "@out"}, "/none.png: cannot open the file (No such file or directory)");
    row("render: unwritable output", {"render", "@skin.png", "@ro"}, "/ro/ScrAcc.png: cannot write the file");
    row("render: one name", {"render", "@skin.png"}, "lumaplate render: expects SKIN OUTDIR");
    row("convert: bad option", {"convert", "@skin.png", "@o.png", "--bogus"}, "lumaplate convert: unknown option '--bogus'");
    row("convert: missing input", {"convert", "@none.png", "@o.png"}, "/none.png: cannot open the file (No such file or directory)");
    row("convert: wrong size", {"convert", "@small.png", "@o.png"}, "/small.png: the picture is 176x499");
    row("convert: unwritable output", {"convert", "@skin.png", "@ro/o.png"}, "/ro/o.png: cannot write the file");
    row("new: bad option", {"new", "--bogus"}, "lumaplate new: unknown option '--bogus'");
    row("new: switch with a value", {"new", "@o.png", "--from"}, "lumaplate new: --from needs a value PHOTO");
    row("new: missing input", {"new", "@o.png", "--from", "@none.png"}, "/none.png: cannot be read as a picture (File not found)");
    row("new: unwritable output", {"new", "@ro/o.png"}, "/ro/o.png: cannot write the file");
    row("adjust: out of range", {"adjust", "@skin.png", "@o.png", "--hue=181"}, "lumaplate adjust: the hue must lie between -180 and 180");
    row("adjust: bad tint", {"adjust", "@skin.png", "@o.png", "--tint", "c87828"}, "lumaplate adjust: --tint takes RRGGBB:PCT, not 'c87828'");
    row("adjust: missing input", {"adjust", "@none.png", "@o.png"}, "/none.png: cannot open the file (No such file or directory)");
    row("adjust: unwritable output", {"adjust", "@skin.png", "@ro/o.png", "--hue", "90"}, "/ro/o.png: cannot write the file");
    row("sheet: unknown view", {"sheet", "@skin.png", "@o.png", "--view=red"}, "lumaplate sheet: --view takes normal, protanopia, deuteranopia, tritanopia or greyscale, not 'red'");
    row("sheet: bad option", {"sheet", "@skin.png", "@o.png", "--bogus=1"}, "lumaplate sheet: unknown option '--bogus'");
    row("sheet: missing input", {"sheet", "@none.png", "@o.png"}, "/none.png: cannot open the file (No such file or directory)");
    row("sheet: unwritable output", {"sheet", "@skin.png", "@ro/o.png"}, "/ro/o.png: cannot write the file");
    row("sheet: not a PNG name", {"sheet", "@skin.png", "@o.mbm"}, "/o.mbm: the name must end in .png");
    row("check: bad option", {"check", "@skin.png", "--bogus"}, "lumaplate check: unknown option '--bogus'");
    row("check: missing input", {"check", "@none.png"}, "/none.png: cannot open the file (No such file or directory)");
    row("check: switch given a value", {"check", "@skin.png", "--min=x"}, "lumaplate check: --min takes a contrast ratio from 1 to 21, not 'x'");
    row("unknown command", {"paint", "@skin.png"}, "lumaplate: unknown command 'paint'");
    row("no command", {}, "");
    // clang-format on
}

void TestCli::everyCommand_failsWithStatus2AndOneLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    makeInputs(dir.path());
    const QString ro = dir.filePath(QStringLiteral("ro"));
    ReadOnlyFolder locked(ro);
    QVERIFY2(locked.holds(), qPrintable(locked.error()));

    const ProgramRun r = lumaplate(placed(args, dir.path()));
    QCOMPARE(r.exitCode, 2);
    if (!message.isEmpty()) {
        const QStringList lines = ourLines(r.errors);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(message), qPrintable(lines.first()));
        bool known = false;
        for (const CommandRow& c : lumaplateCommands())
            known = known || args.first() == QLatin1String(c.name);
        const QString prefix = known ? QStringLiteral("lumaplate %1: ").arg(args.first())
                                     : QStringLiteral("lumaplate: ");
        QVERIFY2(lines.first().startsWith(prefix), qPrintable(lines.first()));
    }
    // Nothing is made: no output, no folder, no file named after a wrong option.
    QCOMPARE(filesIn(dir.path()), Inputs);
    QCOMPARE(filesIn(ro), QStringList());
}

// Whatever is wrong with the file read, stderr holds one line, ours, naming it:
// no message of the toolkit's or of a picture library's reaches the user.
void TestCli::badInput_givesOneLineAndNothingElse_data()
{
    QTest::addColumn<QStringList>("args"); // "@in" is the bad input, named by its kind
    QTest::addColumn<QString>("kind");
    const QList<QStringList> commands{
        {"render", "@in", "@out"},
        {"which", "@in", "ScrChat", "10", "10"},
        {"convert", "@in", "@o.png"},
        {"convert", "--to", "mbm", "--out", "@", "@in"},
        {"adjust", "@in", "@o.png", "--hue", "90"},
        {"sheet", "@in", "@o.png"},
        {"check", "@in"},
        {"new", "@o.png", "--from", "@in"},
    };
    for (const QStringList& c : commands)
        for (const char* kind : {"missing", "empty", "folder", "cut PNG", "cut BMP", "cut MBM"})
            QTest::addRow("%s%s: %s", qPrintable(c.first()),
                          c.contains(QLatin1String("--to")) ? " --to" : "", kind)
                << c << QString::fromLatin1(kind);
}

void TestCli::badInput_givesOneLineAndNothingElse()
{
    QFETCH(QStringList, args);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QDir d(dir.path());
    // The bad input carries the extension of the kind it claims to be.
    const QString ext = kind.endsWith(QLatin1String("MBM"))   ? QStringLiteral("mbm")
                        : kind.endsWith(QLatin1String("BMP")) ? QStringLiteral("bmp")
                                                              : QStringLiteral("png");
    const QString in = d.filePath(QStringLiteral("bad.") + ext);
    if (kind == QLatin1String("empty")) {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(d.mkdir(QStringLiteral("bad.png")));
    } else if (kind.startsWith(QLatin1String("cut"))) {
        QByteArray whole;
        if (ext == QLatin1String("mbm")) {
            whole = greySkinMbm();
        } else {
            const QString full = d.filePath(QStringLiteral("full.") + ext);
            QVERIFY(distinctStrip().save(full, qPrintable(ext.toUpper())));
            whole = readBytes(full);
            QVERIFY(QFile::remove(full));
        }
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(whole.left(whole.size() / 2)), whole.size() / 2);
    }
    for (QString& a : args)
        a = a == QLatin1String("@in") ? in
            : a == QLatin1String("@") ? dir.path()
                                      : (a.startsWith(QLatin1Char('@')) ? d.filePath(a.mid(1)) : a);

    const ProgramRun r = lumaplate(args);
    QCOMPARE(r.exitCode, 2);
    const QStringList lines = r.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(r.errors));
    QVERIFY2(lines.first().startsWith(QLatin1String("lumaplate ")) &&
                 lines.first().contains(QDir::toNativeSeparators(in)),
             qPrintable(lines.first()));
}

void TestCli::optionValues_takeBothForms_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::newRow("render --focus") << QStringList{"render", "@skin.png", "@out"} << "--focus"
                                    << "3";
    QTest::newRow("sheet --focus") << QStringList{"sheet", "@skin.png", "@out/s.png"} << "--focus"
                                   << "3";
    QTest::newRow("sheet --columns")
        << QStringList{"sheet", "@skin.png", "@out/s.png"} << "--columns"
        << "1";
    QTest::newRow("sheet --view") << QStringList{"sheet", "@skin.png", "@out/s.png"} << "--view"
                                  << "deuteranopia";
    QTest::newRow("adjust --tint") << QStringList{"adjust", "@skin.png", "@out/s.png"} << "--tint"
                                   << "c87828:60";
    QTest::newRow("convert --depth")
        << QStringList{"convert", "@skin.png", "@out/s.mbm"} << "--depth"
        << "/c4";
    QTest::newRow("new --from") << QStringList{"new", "@out/s.png"} << "--from"
                                << "@photo.png";
    QTest::newRow("check --min") << QStringList{"check", "@skin.png"} << "--min"
                                 << "1";
}

// "--name value" and "--name=value" do the same, and differ from no option.
void TestCli::optionValues_takeBothForms()
{
    QFETCH(QStringList, args);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QTemporaryDir dir;
    value = placed({value}, dir.path()).first();
    makeInputs(dir.path());
    const QString out = dir.filePath(QStringLiteral("out"));
    QList<QByteArray> results;
    for (const QStringList& form :
         {QStringList{option, value}, QStringList{option + QLatin1Char('=') + value},
          QStringList{}}) {
        QDir(out).removeRecursively();
        QVERIFY(QDir().mkpath(out));
        const ProgramRun r = lumaplate(placed(args + form, dir.path()));
        // check may find pairs under its bound; nothing else may fail.
        QVERIFY2(r.exitCode == 0 || (args.first() == QLatin1String("check") && r.exitCode == 1),
                 qPrintable(r.errors));
        QByteArray result = QByteArray::number(r.exitCode) + r.out.toUtf8();
        for (const QString& name : filesIn(out))
            result += name.toUtf8() + readBytes(QDir(out).filePath(name));
        results << result;
    }
    QCOMPARE(results.at(1), results.at(0));
    QVERIFY(results.at(2) != results.at(0));
}

void TestCli::help_andVersion()
{
    const ProgramRun version = lumaplate({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("lumaplate %1").arg(LUMAPLATE_VERSION));

    const ProgramRun general = lumaplate({"--help"});
    QCOMPARE(general.exitCode, 0);
    const QStringList generalLines = general.out.split(QLatin1Char('\n'));
    for (const CommandRow& c : lumaplateCommands()) {
        const QString usage = QStringLiteral("lumaplate %1 %2").arg(c.name, c.operands);
        QVERIFY2(general.out.contains(usage), qPrintable(usage));
        // Under its usage line, each command's summary: its help's first sentence, whole.
        QString summary;
        qsizetype i = 0;
        while (i < generalLines.size() && !generalLines[i].startsWith("  " + usage))
            ++i;
        // A command with several forms has a usage line for each.
        for (++i;
             i < generalLines.size() && generalLines[i].startsWith(QLatin1String("  lumaplate "));
             ++i) {
        }
        for (; i < generalLines.size() && generalLines[i].startsWith(QLatin1String("      ")); ++i)
            summary +=
                (summary.isEmpty() ? QString() : QStringLiteral(" ")) + generalLines[i].trimmed();
        const QString help = commandHelp(c).section(QLatin1String("\n\n"), 1, 1).simplified();
        QVERIFY2(summary.endsWith(QLatin1Char('.')) && help.startsWith(summary),
                 qPrintable(c.name + QStringLiteral(": ") + summary));
        for (const QStringList& asked :
             {QStringList{c.name, "--help"}, QStringList{c.name, "@skin.png", "-h", "--bogus"}}) {
            const ProgramRun one = lumaplate(asked);
            QCOMPARE(one.exitCode, 0);
            QVERIFY(ourLines(one.errors).isEmpty());
            QVERIFY2(one.out.startsWith(QStringLiteral("Usage: ") + usage), qPrintable(one.out));
            for (const OptionRow& o : c.options)
                QVERIFY2(one.out.contains(QStringLiteral("\n  %1").arg(o.name)), o.name);
        }
    }
}

void TestCli::render_writesAllScreensOrNone()
{
    QTemporaryDir dir;
    makeInputs(dir.path());
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QFile old(QDir(out).filePath(QStringLiteral("ScrAcc.png")));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an earlier run") > 0);
    old.close();
    // A folder where one of the screens would go: that one cannot be written.
    QVERIFY(QDir(out).mkdir(QStringLiteral("ScrChat.png")));

    const ProgramRun failed = lumaplate(placed({"render", "@skin.png", "@out"}, dir.path()));
    QCOMPARE(failed.exitCode, 2);
    const QStringList lines = ourLines(failed.errors);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QDir(out).filePath(QStringLiteral("ScrChat.png"))),
             qPrintable(lines.first()));
    QCOMPARE(filesIn(out), QStringList({"ScrAcc.png", "ScrChat.png"}));
    QCOMPARE(readBytes(old.fileName()), QByteArray("an earlier run"));

    QVERIFY(QDir(out).rmdir(QStringLiteral("ScrChat.png")));
    const ProgramRun done = lumaplate(placed({"render", "@skin.png", "@out"}, dir.path()));
    QVERIFY2(done.exitCode == 0, qPrintable(done.errors));
    QCOMPARE(filesIn(out), QStringList({"ScrAcc.png", "ScrChat.png", "ScrCont1.png", "ScrCont2.png",
                                        "ScrInd.png", "ScrMenu.png", "ScrSet.png"}));
    QVERIFY(readBytes(old.fileName()) != QByteArray("an earlier run"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
