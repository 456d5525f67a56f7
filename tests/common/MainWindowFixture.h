#pragma once

#include "ScriptedPrompts.h"
#include "TfmMain.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The main window as the window tests meet it: in a program folder of its own, in
// English, every question answered by the scripted prompts. A test class derives
// from it, starts the window in init() and ends it in cleanup().
class MainWindowFixture
{
protected:
    void startMainWindow()
    {
        m_prompts = ScriptedPrompts();
        setPrompts(&m_prompts);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_fm = std::make_unique<TfmMain>(m_dir->path());
        m_fm->settings().Language = 1;
        m_fm->ApplyLanguage();
    }

    void endMainWindow()
    {
        m_fm.reset();
        m_dir.reset();
        setPrompts(nullptr);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfmMain> m_fm;
    ScriptedPrompts m_prompts;
};
