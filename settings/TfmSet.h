#pragma once

#include "Prompts.h"

#include <QDialog>
#include <QString>

class LanguageTable;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct ProgramSettings;

// The program settings dialog. OK stores CheckImage, CheckEditor and EditorPath into
// the settings it was given; the chosen phone and language are read afterwards through
// selectedPhoneText() and selectedLanguage() (see applySettingsOutcome), whichever way
// the dialog was closed.
class TfmSet : public QDialog
{
    Q_OBJECT

public:
    TfmSet(ProgramSettings& settings, const LanguageTable& lang, const QString& programFolder,
           const QString& defaultEditorPath, QWidget* parent = nullptr);
    // The phones offered are read from these folders, earlier ones first.
    TfmSet(ProgramSettings& settings, const LanguageTable& lang, const QStringList& phoneFolders,
           const QString& defaultEditorPath, QWidget* parent = nullptr);

    QString selectedPhoneText() const;
    int selectedLanguage() const;

    // Controls, named as in the control table of TfmSet.cpp.
    QGroupBox* gbPhone = nullptr;
    QCheckBox* chbPhone = nullptr;
    QComboBox* cbSelPhone = nullptr;
    QGroupBox* gbLang = nullptr;
    QComboBox* cbSelLang = nullptr;
    QGroupBox* gbEditor = nullptr;
    QCheckBox* chbEditor = nullptr;
    QLineEdit* edEditorPath = nullptr;
    QPushButton* btBrowse = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    FileDialog OpenDialog;

    // Event handlers.
    void chbPhoneClick();
    void chbEditorClick();
    void cbSelPhoneChange();
    void cbSelLangChange();
    void edEditorPathChange();
    void btBrowseClick();
    void btOKClick();
    void btCancelClick();
    // Escape anywhere in the dialog closes it; true when the key was taken.
    bool FormKeyPress(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void FormCreate();
    void fillPhoneList();
    void setTexts();
    void enableOK(const QWidget* changed);

    ProgramSettings& m_settings;
    const LanguageTable& m_lang;
    QStringList m_phoneFolders;
    QString m_defaultEditorPath;
};
