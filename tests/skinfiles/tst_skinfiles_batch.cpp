/*
 * Runs the command-line tool's convert --to on several skins at once and checks the files, the
 * error lines and the exit code. One test feeds it a BMP, a PNG and an MBM for each target kind
 * and depth; the other mixes good and bad inputs and expects the good ones written and one
 * complaint for each bad one. MBM output is compared byte for byte with the result of
 * bmconvBuild(), which runs the separately built bmconv on the same picture, while BMP and PNG
 * output is read back and compared as pictures.
 */
#include "tst_skinfiles.h"

// ---- lumaplate convert --to: many skins in one run ----

namespace {

// What the real converter writes for a strip saved as the editor saves it.
QByteArray bmconvBuild(const QImage& strip, const QString& depth, const QString& folder)
{
    const QString bmp = joinPath(folder, QStringLiteral("reference.bmp"));
    const QString mbm = joinPath(folder, QStringLiteral("reference.mbm"));
    writePicture(strip, bmp, PictureKind::Bmp);
    QProcess p;
    // The target comes first, and the depth and the picture path are joined into one argument, so
    // /c24 stands directly before the path with no space.
    p.start(builtProgram(QStringLiteral("bmconv")), {mbm, depth + bmp});
    if (!p.waitForFinished() || p.exitCode() != 0) return {};
    QByteArray bytes = readBytes(mbm);
    // Both names are fixed, so the files are removed for the next call, which could otherwise read
    // this call's MBM as its own.
    QFile::remove(bmp);
    QFile::remove(mbm);
    return bytes;
}

ProgramRun convert(const QString& tool, const QStringList& args)
{
    return runProgram(tool, QStringList{QStringLiteral("convert")} + args);
}

} // namespace

void TestSkinFiles::batch_convertsEveryKindAndDepth_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("depth"); // empty: no --depth
    QTest::newRow("to mbm, default depth") << "mbm"
                                           << "";
    // One row for each entry of ColourDepths, so a depth added to that table is tested without a
    // change here.
    for (const ColourDepth& d : ColourDepths)
        QTest::addRow("to mbm at %s", d.option) << "mbm" << QString::fromLatin1(d.option);
    QTest::newRow("to bmp") << "bmp"
                            << "";
    QTest::newRow("to png") << "png"
                            << "";
}

void TestSkinFiles::batch_convertsEveryKindAndDepth()
{
    QFETCH(QString, to);
    QFETCH(QString, depth);
    const QString tool = lumaplateCopy();
    QVERIFY2(!tool.isEmpty(), "lumaplate is not built beside the tests");
    // A converter beside the tool that would log any run: the batch runs none.
    installStub(StubMode::Working);
    // Three skins, one of each kind, with spaces in their names.
    QList<QImage> strips = {composed(skinOf(distinctStrip(1))), composed(skinOf(distinctStrip(2))),
                            composed(skinOf(distinctStrip(3)))};
    writePicture(strips[0], user(QStringLiteral("first skin.bmp")), PictureKind::Bmp);
    writePicture(strips[1], user(QStringLiteral("second skin.png")), PictureKind::Png);
    // The MBM input is built at 24 bits, which keeps the eight bits of each colour channel, so
    // strips[2] can serve as the exact expectation for this skin too.
    const QByteArray third = bmconvBuild(strips[2], QStringLiteral("/c24"), m_userDir->path());
    QVERIFY(!third.isEmpty());
    writeBytes(user(QStringLiteral("third skin.mbm")), third);
    QVERIFY(QDir(m_userDir->path()).mkdir(QStringLiteral("out dir")));
    const QString outDir = user(QStringLiteral("out dir"));

    QStringList args = {QStringLiteral("--to"), to, QStringLiteral("--out"), outDir};
    if (!depth.isEmpty()) args << QStringLiteral("--depth") << depth;
    const QStringList names = {QStringLiteral("first skin"), QStringLiteral("second skin"),
                               QStringLiteral("third skin")};
    args << user(names[0] + ".bmp") << user(names[1] + ".png") << user(names[2] + ".mbm");
    const ProgramRun run = convert(tool, args);
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFileInfo::exists(log()));

    QStringList written = QDir(outDir).entryList(QDir::Files);
    // entryList() sorts by name, and the three names are already in that order. Each output keeps
    // the base name and changes the extension: second skin.png becomes second skin.mbm.
    QCOMPARE(written, (QStringList{names[0] + '.' + to, names[1] + '.' + to, names[2] + '.' + to}));
    const QString option = depth.isEmpty() ? defaultColourDepthOption() : depth;
    for (int i = 0; i < 3; ++i) {
        const QString out = joinPath(outDir, names[i] + '.' + to);
        if (to == QLatin1String("mbm")) {
            // Byte for byte what the converter writes for the same skin.
            const QByteArray expected = bmconvBuild(strips[i], option, m_userDir->path());
            // Without this check, a failed reference run could match an output that is empty too.
            QVERIFY(!expected.isEmpty());
            QVERIFY2(readBytes(out) == expected, qPrintable(out));
        } else {
            QCOMPARE(readPicture(out, pictureKindOf(out)), strips[i]);
        }
    }
}

void TestSkinFiles::batch_writesTheGoodOnesAndNamesEachBadOne()
{
    const QString tool = builtProgram(QStringLiteral("lumaplate"));
    QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool + QStringLiteral(" is not built")));
    const QImage good = composed(skinOf(distinctStrip(4)));
    writePicture(good, user(QStringLiteral("good one.bmp")), PictureKind::Bmp);
    writePicture(good, user(QStringLiteral("good two.png")), PictureKind::Png);
    writePicture(distinctStripOfHeight(499), user(QStringLiteral("too short.bmp")),
                 PictureKind::Bmp);
    writeBytes(user(QStringLiteral("broken.mbm")), "not an MBM file at all");
    // The same name as the first good one once converted.
    writePicture(good, user(QStringLiteral("good one.png")), PictureKind::Png);
    QVERIFY(QDir(m_userDir->path()).mkdir(QStringLiteral("out")));
    const QString outDir = user(QStringLiteral("out"));
    // A bad skin leaves what was there before as it was.
    writeBytes(joinPath(outDir, QStringLiteral("too short.mbm")), "old");

    // In the order they stand on the command line, since the error lines are matched to them by
    // index. The good two.png between the last two shows that the run goes on after a failure.
    const QStringList bad = {QStringLiteral("too short.bmp"), QStringLiteral("missing.png"),
                             QStringLiteral("broken.mbm"), QStringLiteral("good one.png")};
    const ProgramRun run =
        convert(tool, {QStringLiteral("--to"), QStringLiteral("mbm"), QStringLiteral("--out"),
                       outDir, user(QStringLiteral("good one.bmp")), user(bad[0]), user(bad[1]),
                       user(bad[2]), user(QStringLiteral("good two.png")), user(bad[3])});
    // Status 2 reports the bad files even though two good ones were written.
    QCOMPARE(run.exitCode, 2);
    const QStringList lines = run.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), bad.size());
    for (int i = 0; i < bad.size(); ++i) {
        QVERIFY2(lines[i].startsWith(QLatin1String("lumaplate convert: ")), qPrintable(lines[i]));
        QVERIFY2(lines[i].contains(user(bad[i])), qPrintable(lines[i]));
    }
    QVERIFY2(lines[0].contains(QLatin1String("176x499")), qPrintable(lines[0]));
    // too short.mbm is the old file put there above; broken.mbm and missing.mbm must not appear.
    QCOMPARE(QDir(outDir).entryList(QDir::Files),
             (QStringList{"good one.mbm", "good two.mbm", "too short.mbm"}));
    QCOMPARE(readBytes(joinPath(outDir, QStringLiteral("too short.mbm"))), QByteArray("old"));
    // Both good files hold the same picture, so one reference serves for both.
    const QByteArray expected = bmconvBuild(good, defaultColourDepthOption(), m_userDir->path());
    QCOMPARE(readBytes(joinPath(outDir, QStringLiteral("good one.mbm"))), expected);
    QCOMPARE(readBytes(joinPath(outDir, QStringLiteral("good two.mbm"))), expected);

    // Beside each FILE when no folder is given.
    const ProgramRun beside = convert(tool, {QStringLiteral("--to"), QStringLiteral("png"),
                                             user(QStringLiteral("good one.bmp"))});
    QCOMPARE(beside.exitCode, 0);
    QCOMPARE(readPicture(user(QStringLiteral("good one.png")), PictureKind::Png), good);
}
