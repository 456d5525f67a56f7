/*
 * Gives each test two temporary folders, scripted prompt answers and a new main window, and holds
 * helpers that the other test files share. Qt Test calls init() before and cleanup() after each
 * test function or data row, so these members start afresh. A test queues its answers first and
 * clicks afterwards, because the click is what runs the dialogs.
 */
#include "tst_skinfiles.h"

void TestSkinFiles::init()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_userDir->isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
    setPrompts(m_prompts.get());
    m_window = std::make_unique<TfmMain>(pf());
    m_depthDialogShown = false;
    m_depthItemAtOpen = -1;
    m_depthOkFocused = false;
    m_depthCaption.clear();
}

void TestSkinFiles::cleanup()
{
    // Stops a timer that still polls because no dialog came up, before it can answer one in a
    // later test. The QPointer is null if the timer is already gone.
    delete m_depthAnswer;
    m_window.reset();
    setPrompts(nullptr);
    m_prompts.reset();
    m_userDir.reset();
    m_programDir.reset();
}

void TestSkinFiles::answerDepthDialog(const DepthAction& act)
{
    auto* timer = new QTimer(this);
    m_depthAnswer = timer;
    connect(timer, &QTimer::timeout, this, [this, timer, act] {
        auto* dialog = qobject_cast<TfmBPP*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        m_depthDialogShown = true;
        // These are read before act runs, since act may change the choice or close the dialog.
        m_depthItemAtOpen = dialog->RadioGroup_->itemIndex();
        m_depthOkFocused = dialog->focusWidget() == dialog->btOK;
        m_depthCaption = dialog->windowTitle();
        act(*dialog);
    });
    timer->start(5);
}

void TestSkinFiles::openBmp(const QImage& strip, const QString& name)
{
    writePicture(strip, user(name), PictureKind::Bmp);
    answer(true, user(name), 1);
    m_window->mmOpenClick();
}

void TestSkinFiles::openChanged(const QImage& strip, const QString& name)
{
    QImage other = strip.copy();
    other.invertPixels();
    openBmp(other, name);
    m_window->session().change(skinOf(strip));
}

QString TestSkinFiles::lumaplateCopy()
{
    const QString built = builtProgram(QStringLiteral("lumaplate"));
    const QString copy = joinPath(pf(), QStringLiteral("lumaplate"));
    if (!QFile::copy(built, copy)) return QString();
    QFile::setPermissions(copy, QFile::permissions(built));
    // A phones folder beside it makes a portable copy, whose converter runs stay beside it.
    QDir(pf()).mkpath(QStringLiteral("phones"));
    return copy;
}

QTEST_MAIN(TestSkinFiles)
