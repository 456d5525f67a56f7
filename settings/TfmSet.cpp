/*
 * Builds the settings dialog from one control table, fills it from the settings and the phone
 * folders, and gathers the user's changes. Construction has a fixed order: create the controls,
 * connect them, load the values. The change handlers keep dependent controls in step with their
 * check boxes and report to enableOK. The settings are written only in btOKClick, so every other
 * way of closing leaves them as they were.
 */
#include "TfmSet.h"

#include "Controls.h"
#include "LangRows.h"
#include "LanguageTable.h"
#include "PhoneList.h"
#include "ProgramSettings.h"
#include "System.h"
#include "WindowSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// clang-format off
constexpr ControlRow<TfmSet> Controls[] = {
    controlRow<&TfmSet::gbPhone>("gbPhone", {8, 8, 249, 89}, Row::PhoneImage),
    controlRow<&TfmSet::chbPhone, &TfmSet::gbPhone>("chbPhone", {24, 24, 137, 17}, Row::UseImage),
    controlRow<&TfmSet::cbSelPhone, &TfmSet::gbPhone>("cbSelPhone", {24, 48, 201, 21}),
    controlRow<&TfmSet::gbLang>("gbLang", {264, 8, 233, 89}, Row::InterfaceLanguage),
    controlRow<&TfmSet::cbSelLang, &TfmSet::gbLang>("cbSelLang", {24, 48, 185, 21}),
    controlRow<&TfmSet::gbEditor>("gbEditor", {8, 104, 489, 89}, Row::ExternalTools),
    controlRow<&TfmSet::chbEditor, &TfmSet::gbEditor>("chbEditor", {24, 24, 169, 17}, Row::BitmapEditor),
    controlRow<&TfmSet::edEditorPath, &TfmSet::gbEditor>("edEditorPath", {24, 48, 369, 21}),
    controlRow<&TfmSet::btBrowse, &TfmSet::gbEditor>("btBrowse", {400, 48, 73, 21}, Row::Browse),
    controlRow<&TfmSet::btOK>("btOK", {328, 200, 75, 25}, Row::OK),
    controlRow<&TfmSet::btCancel>("btCancel", {416, 200, 75, 25}, Row::Cancel),
};
// clang-format on

// The language names read the same in every language.
const char* const LanguageNames[] = {"Česky", "Anglicky", "Rusky"};

} // namespace

TfmSet::TfmSet(ProgramSettings& settings, const LanguageTable& lang, const QString& programFolder,
               const QString& defaultEditorPath, QWidget* parent)
    : TfmSet(settings, lang, QStringList{PhoneList::phonesFolder(programFolder)}, defaultEditorPath,
             parent)
{
}

// The settings and the language table are kept by reference, so both must outlive the dialog; the
// folders and the default path are copied.
TfmSet::TfmSet(ProgramSettings& settings, const LanguageTable& lang,
               const QStringList& phoneFolders, const QString& defaultEditorPath, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_lang(lang), m_phoneFolders(phoneFolders),
      m_defaultEditorPath(defaultEditorPath)
{
    setObjectName(QStringLiteral("fmSet"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Fits the coordinates in the control table: btCancel, the control furthest down and nearly
    // furthest right, ends at 416 + 75 = 491 and 200 + 25 = 225. A control moved or added beyond
    // 508 by 233 would be cut off.
    setFixedSize(508, 233);
    createControls<TfmSet>(*this, Controls);
    // Needs the controls made just above, whose pointers are null until then.
    connectControls();
    // The dialog sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    FormCreate();
    openBesideParent(this);
}

void TfmSet::connectControls()
{
    connect(chbPhone, &QCheckBox::clicked, this, &TfmSet::chbPhoneClick);
    connect(cbSelPhone, &QComboBox::activated, this, &TfmSet::cbSelPhoneChange);
    // An item's position is the language number that FormCreate selects and selectedLanguage
    // returns, so reordering the names changes what a stored number means.
    for (const char* name : LanguageNames)
        cbSelLang->addItem(QString::fromUtf8(name));
    connect(cbSelLang, &QComboBox::activated, this, &TfmSet::cbSelLangChange);
    connect(chbEditor, &QCheckBox::clicked, this, &TfmSet::chbEditorClick);
    connect(edEditorPath, &QLineEdit::textChanged, this, &TfmSet::edEditorPathChange);
    connect(btBrowse, &QPushButton::clicked, this, &TfmSet::btBrowseClick);
    // Enter confirms once OK is enabled and does nothing before; without this the
    // toolkit would make the first button in the tab order, Browse, the default one.
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TfmSet::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmSet::btCancelClick);
}

void TfmSet::FormCreate()
{
    chbPhone->setChecked(m_settings.CheckImage);
    chbEditor->setChecked(m_settings.CheckEditor);
    {
        // Unlike clicked and activated, textChanged is also sent when code sets the text, so
        // without the blocker loading the stored path would run edEditorPathChange as if the user
        // had typed.
        const QSignalBlocker quiet(edEditorPath);
        edEditorPath->setText(m_settings.EditorPath);
    }
    cbSelLang->setCurrentIndex(m_settings.Language);
    cbSelPhone->setEnabled(chbPhone->isChecked());
    edEditorPath->setEnabled(chbEditor->isChecked());
    btBrowse->setEnabled(chbEditor->isChecked());
    fillPhoneList();
    // With no phone to offer, the box is unticked and locked, overriding the stored value set
    // above; pressing OK then stores CheckImage as false.
    if (cbSelPhone->count() == 0) {
        chbPhone->setChecked(false);
        chbPhone->setEnabled(false);
        cbSelPhone->setEnabled(false);
    }
    // Comes after all values are loaded, so the dialog opens with OK disabled whatever the loading
    // did.
    btOK->setEnabled(false);
    setTexts();
}

void TfmSet::fillPhoneList()
{
    cbSelPhone->clear();
    QStringList names;
    for (const PhoneModel& phone : PhoneList::read(m_phoneFolders).offered())
        names.append(phone.Name);
    // All at once: item by item, a long list costs more with every item.
    cbSelPhone->addItems(names);
    // The position of the stored phone, such as 1 for the second name, or -1 when it is not
    // offered; -1 leaves the list without a selection.
    const int selected = int(names.indexOf(m_settings.Image));
    // Adding the first item selects it; only the current phone may start selected.
    cbSelPhone->setCurrentIndex(selected);
}

void TfmSet::setTexts()
{
    setWindowTitle(m_lang.row(Row::ProgramSettings));
    OpenDialog.filter =
        programFileFilter(m_lang.row(Row::FilterProgram), m_lang.row(Row::ExecutableFiles));
    applyCaptions<TfmSet>(*this, Controls, [this](int row) { return m_lang.row(row); });
}

QString TfmSet::selectedPhoneText() const
{
    return cbSelPhone->currentText();
}

int TfmSet::selectedLanguage() const
{
    return cbSelLang->currentIndex();
}

// The change handlers all pass the control that changed through here.
void TfmSet::enableOK(const QWidget* changed)
{
    markFirstChange(btOK, changed);
}

void TfmSet::chbPhoneClick()
{
    cbSelPhone->setEnabled(chbPhone->isChecked());
    enableOK(chbPhone);
}

void TfmSet::chbEditorClick()
{
    edEditorPath->setEnabled(chbEditor->isChecked());
    btBrowse->setEnabled(chbEditor->isChecked());
    enableOK(chbEditor);
}

void TfmSet::cbSelPhoneChange()
{
    enableOK(cbSelPhone);
}

void TfmSet::cbSelLangChange()
{
    enableOK(cbSelLang);
}

void TfmSet::edEditorPathChange()
{
    enableOK(edEditorPath);
}

void TfmSet::btBrowseClick()
{
    // Programs are looked for where the current one lies.
    const QFileInfo current(edEditorPath->text());
    // An existing folder is enough, even if the program in it is gone. A bare name such as "edit"
    // is not absolute and gives an empty start folder, rather than one resolved against the
    // working directory.
    OpenDialog.startFolder =
        current.isAbsolute() && current.dir().exists() ? current.absolutePath() : QString();
    // Setting a different path sends textChanged, so edEditorPathChange runs as it does for
    // typing; a cancelled choice leaves the text alone.
    if (OpenDialog.execute(this)) edEditorPath->setText(OpenDialog.fileName);
}

void TfmSet::btOKClick()
{
    const QString path = edEditorPath->text();
    // An empty path, a folder or a missing file is replaced by the default path without a message,
    // even while the editor box is unticked.
    m_settings.EditorPath = QFileInfo(path).isFile() ? path : m_defaultEditorPath;
    m_settings.CheckImage = chbPhone->isChecked();
    m_settings.CheckEditor = chbEditor->isChecked();
    accept();
}

void TfmSet::btCancelClick()
{
    reject();
}

bool TfmSet::FormKeyPress(int key)
{
    if (key != Qt::Key_Escape) return false;
    reject();
    return true;
}

bool TfmSet::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event, so the focused control never sees Escape; other keys go on
    // to it as usual.
    if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
