/*
 * Builds and takes down what the dialog tests share, and writes their picture files into a
 * temporary directory.
 */
#include "tst_dialogs.h"

#include "SkinStrip.h"

void TestDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = ScriptedPrompts();
    setPrompts(&m_prompts);
    m_fm = std::make_unique<TfmMain>(m_dir->path());
    m_skin0 = distinctSkin();
    QImage strip;
    ComposeStrip(m_skin0, strip);
    // The strip is composed from m_skin0, so the window starts with the very skin the tests
    // compare against.
    m_fm->startNewSkin(strip);
}

void TestDialogs::cleanup()
{
    // The window goes first, while the prompts and the directory it was built on still exist.
    m_fm.reset();
    setPrompts(nullptr);
    m_dir.reset();
}

QString TestDialogs::fixture(const QString& name, const QImage& img, const char* format)
{
    const QString path = QDir(m_dir->path()).filePath(name);
    if (!img.save(path, format)) qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

QString TestDialogs::brokenFixture(const QString& name)
{
    const QString path = QDir(m_dir->path()).filePath(name);
    QFile f(path);
    // The text opens with the BMP signature, but no valid header follows it.
    if (!f.open(QIODevice::WriteOnly) || f.write("BM this is no picture") < 0)
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void TestDialogs::queueOpen(const QString& path)
{
    m_prompts.fileAnswers.append({true, path, 0});
}

std::unique_ptr<TfmMap> TestDialogs::newMap()
{
    return std::make_unique<TfmMap>(m_fm->lang(), m_fm->settings(), m_fm->session().handout(),
                                    m_skin0);
}

QTEST_MAIN(TestDialogs)
