#pragma once

#include "SkinFilesFixtures.h"

class TestSkinFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // The depth dialog, converter runs (tst_skinfiles_converter.cpp)
    void depthDialog_itemGivesOption_data();
    void depthDialog_itemGivesOption();
    void depthDialog_itemsInTheLanguage_data();
    void depthDialog_itemsInTheLanguage();
    void depthDialog_layout();

    void converterRun_findsProgram_data();
    void converterRun_findsProgram();
    void converterRun_reportsFailure_data();
    void converterRun_reportsFailure();

    // Open and new (tst_skinfiles_open.cpp)
    void open_cancelChangesNothing();
    void open_wrongSizeKeepsSkinAndTitle();
    void open_pictureFilterReadsByExtension_data();
    void open_pictureFilterReadsByExtension();
    void open_bmpTakesStoredColoursWhateverItsAlpha_data();
    void open_bmpTakesStoredColoursWhateverItsAlpha();
    void open_mbmFilterUnpacksAnyFile_data();
    void open_mbmFilterUnpacksAnyFile();
    void open_mbmIgnoresStaleConverterOutput();
    void new_twiceGivesSameSkin();

    // Save and close (tst_skinfiles_save.cpp)
    void save_suggestsNameFromTitle_data();
    void save_suggestsNameFromTitle();
    void save_dialogSuggestsFromSkinFile();
    void save_mbmRunsConverterWithDepth_data();
    void save_mbmRunsConverterWithDepth();
    void save_mbmWithSilentConverterKeepsOldFile();
    void save_mbmDepthCancelWritesNothing_data();
    void save_mbmDepthCancelWritesNothing();
    void save_mbmDepthStartsAtLastChoice();
    void save_pictureFiltersWriteByFilter_data();
    void save_pictureFiltersWriteByFilter();
    void save_failedWriteKeepsOldFileAndTitle_data();
    void save_failedWriteKeepsOldFileAndTitle();

    void asStored_isWhatTheFileGivesBack_data();
    void asStored_isWhatTheFileGivesBack();

    void close_emptiesWorkFolder_data();
    void close_emptiesWorkFolder();

    // The command-line tool, the real converter (tst_skinfiles_cli.cpp)
    void cli_convertsPictures_data();
    void cli_convertsPictures();
    void cli_mbmGoesThroughConverterBesideIt_data();
    void cli_mbmGoesThroughConverterBesideIt();
    void cli_rejectsBadInput_data();
    void cli_rejectsBadInput();

    // lumaplate convert --to (tst_skinfiles_batch.cpp)
    void batch_convertsEveryKindAndDepth_data();
    void batch_convertsEveryKindAndDepth();
    void batch_writesTheGoodOnesAndNamesEachBadOne();

    void endToEnd_realConverter_data();
    void endToEnd_realConverter();
    void endToEnd_cliWithRealConverter();

private:
    QString pf() const { return m_programDir->path(); }
    QString wf() const { return m_window->session().work().path(); } // the window's own work folder
    QString user(const QString& name) const { return m_userDir->filePath(name); }
    QString log() const { return m_userDir->filePath(QStringLiteral("runs.log")); }
    QString prepared() const { return m_userDir->filePath(QStringLiteral("prepared.bmp")); }
    void installStub(StubMode mode, const QString& name = QStringLiteral("bmconv.exe"))
    {
        writeStub(joinPath(pf(), name), log(), prepared(), mode);
    }
    void answer(bool accept, const QString& name = QString(), int filter = 0)
    {
        m_prompts->fileAnswers.append({accept, name, filter});
    }
    // Acts on the modal depth dialog once it is up.
    void answerDepthDialog(const DepthAction& act);
    void openBmp(const QImage& strip, const QString& name);
    // Opens another strip saved under name, then changes the skin to this strip's:
    // the skin is strip's, and its file does not hold it.
    void openChanged(const QImage& strip, const QString& name);
    // No converter file left in the window's work folder, and nothing at all
    // written beside the executable.
    bool tempFilesGone() const
    {
        const QStringList beside = QDir(pf()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const bool onlyProgram = std::all_of(beside.begin(), beside.end(), [](const QString& n) {
            return n.startsWith(QLatin1String("bmconv")) || n == QLatin1String("lumaplate") ||
                   n == QLatin1String("phones");
        });
        return onlyProgram && !QFileInfo::exists(joinPath(wf(), QStringLiteral("temp.mbm"))) &&
               !QFileInfo::exists(joinPath(wf(), QStringLiteral("temp.bmp")));
    }
    QString lumaplateCopy(); // our command-line tool, copied into the program folder

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_userDir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<TfmMain> m_window;
    QPointer<QTimer> m_depthAnswer;
    bool m_depthDialogShown = false;
    int m_depthItemAtOpen = -1;
    bool m_depthOkFocused = false;
    QString m_depthCaption;
};
