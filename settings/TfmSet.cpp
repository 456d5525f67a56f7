#include "TfmSet.h"

#include "LanguageTable.h"
#include "PhoneList.h"
#include "ProgramSettings.h"
#include "System.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <iterator>
#include <stdexcept>

namespace {

struct ControlRow
{
    const char* name;
    const char* parent; // nullptr: the dialog itself
    int x, y, width, height;
    int textRow; // language row of the caption, -1 for none
};

constexpr int CaptionRow = 8;
constexpr int ExeFilterRow = 76;
constexpr ControlRow Controls[] = {
    {"gbPhone", nullptr, 8, 8, 249, 89, 56},
    {"chbPhone", "gbPhone", 24, 24, 137, 17, 57},
    {"cbSelPhone", "gbPhone", 24, 48, 201, 21, -1},
    {"gbLang", nullptr, 264, 8, 233, 89, 58},
    {"cbSelLang", "gbLang", 24, 48, 185, 21, -1},
    {"gbEditor", nullptr, 8, 104, 489, 89, 59},
    {"chbEditor", "gbEditor", 24, 24, 169, 17, 60},
    {"edEditorPath", "gbEditor", 24, 48, 369, 21, -1},
    {"btBrowse", "gbEditor", 400, 48, 73, 21, 61},
    {"btOK", nullptr, 328, 200, 75, 25, 70},
    {"btCancel", nullptr, 416, 200, 75, 25, 71},
};

// The language names read the same in every language.
const char* const LanguageNames[] = {"Česky", "Anglicky", "Rusky"};

const ControlRow& controlRow(const char* name)
{
    for (const ControlRow& row : Controls)
        if (qstrcmp(row.name, name) == 0) return row;
    throw std::logic_error(std::string("TfmSet: no control row ") + name);
}

} // namespace

TfmSet::TfmSet(ProgramSettings& settings, const LanguageTable& lang, const QString& programFolder,
               const QString& defaultEditorPath, QWidget* parent)
    : TfmSet(settings, lang, QStringList{PhoneList::phonesFolder(programFolder)},
             defaultEditorPath, parent)
{
}

TfmSet::TfmSet(ProgramSettings& settings, const LanguageTable& lang,
               const QStringList& phoneFolders, const QString& defaultEditorPath,
               QWidget* parent)
    : QDialog(parent), m_settings(settings), m_lang(lang), m_phoneFolders(phoneFolders),
      m_defaultEditorPath(defaultEditorPath)
{
    setObjectName(QStringLiteral("fmSet"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(508, 233);
    createPhoneGroup();
    createLanguageGroup();
    createEditorGroup();
    createButtons();
    // The dialog sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    FormCreate();
}

template <class T> T* TfmSet::place(const char* name)
{
    const ControlRow& row = controlRow(name);
    QWidget* parent = row.parent ? findChild<QWidget*>(QLatin1String(row.parent)) : this;
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(row.name));
    widget->setGeometry(row.x, row.y, row.width, row.height);
    return widget;
}

void TfmSet::createPhoneGroup()
{
    gbPhone = place<QGroupBox>("gbPhone");
    chbPhone = place<QCheckBox>("chbPhone");
    cbSelPhone = place<QComboBox>("cbSelPhone");
    connect(chbPhone, &QCheckBox::clicked, this, &TfmSet::chbPhoneClick);
    connect(cbSelPhone, &QComboBox::activated, this, &TfmSet::cbSelPhoneChange);
}

void TfmSet::createLanguageGroup()
{
    gbLang = place<QGroupBox>("gbLang");
    cbSelLang = place<QComboBox>("cbSelLang");
    for (const char* name : LanguageNames)
        cbSelLang->addItem(QString::fromUtf8(name));
    connect(cbSelLang, &QComboBox::activated, this, &TfmSet::cbSelLangChange);
}

void TfmSet::createEditorGroup()
{
    gbEditor = place<QGroupBox>("gbEditor");
    chbEditor = place<QCheckBox>("chbEditor");
    edEditorPath = place<QLineEdit>("edEditorPath");
    btBrowse = place<QPushButton>("btBrowse");
    connect(chbEditor, &QCheckBox::clicked, this, &TfmSet::chbEditorClick);
    connect(edEditorPath, &QLineEdit::textChanged, this, &TfmSet::edEditorPathChange);
    connect(btBrowse, &QPushButton::clicked, this, &TfmSet::btBrowseClick);
}

void TfmSet::createButtons()
{
    btOK = place<QPushButton>("btOK");
    btCancel = place<QPushButton>("btCancel");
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
        const QSignalBlocker quiet(edEditorPath);
        edEditorPath->setText(m_settings.EditorPath);
    }
    cbSelLang->setCurrentIndex(m_settings.Language);
    cbSelPhone->setEnabled(chbPhone->isChecked());
    edEditorPath->setEnabled(chbEditor->isChecked());
    btBrowse->setEnabled(chbEditor->isChecked());
    fillPhoneList();
    if (cbSelPhone->count() == 0) {
        chbPhone->setChecked(false);
        chbPhone->setEnabled(false);
        cbSelPhone->setEnabled(false);
    }
    btOK->setEnabled(false);
    setTexts();
}

void TfmSet::fillPhoneList()
{
    cbSelPhone->clear();
    int selected = -1;
    for (const PhoneModel& phone : PhoneList::read(m_phoneFolders).offered()) {
        cbSelPhone->addItem(phone.Name);
        if (phone.Name == m_settings.Image) selected = cbSelPhone->count() - 1;
    }
    // Adding the first item selects it; only the current phone may start selected.
    cbSelPhone->setCurrentIndex(selected);
}

void TfmSet::setTexts()
{
    setWindowTitle(m_lang.row(CaptionRow));
    OpenDialog.filter = programFileFilter(m_lang.row(ExeFilterRow), m_lang.row(Row::ExecutableFiles));
    for (const ControlRow& row : Controls) {
        if (row.textRow < 0) continue;
        QWidget* widget = findChild<QWidget*>(QLatin1String(row.name));
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(m_lang.row(row.textRow));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(m_lang.row(row.textRow));
    }
}

QString TfmSet::selectedPhoneText() const
{
    return cbSelPhone->currentText();
}

int TfmSet::selectedLanguage() const
{
    return cbSelLang->currentIndex();
}

void TfmSet::enableOK()
{
    btOK->setEnabled(true);
    btOK->setFocus();
}

void TfmSet::chbPhoneClick()
{
    cbSelPhone->setEnabled(chbPhone->isChecked());
    enableOK();
}

void TfmSet::chbEditorClick()
{
    edEditorPath->setEnabled(chbEditor->isChecked());
    btBrowse->setEnabled(chbEditor->isChecked());
    enableOK();
}

void TfmSet::cbSelPhoneChange()
{
    enableOK();
}

void TfmSet::cbSelLangChange()
{
    enableOK();
}

void TfmSet::edEditorPathChange()
{
    enableOK();
}

void TfmSet::btBrowseClick()
{
    // Programs are looked for where the current one lies.
    const QFileInfo current(edEditorPath->text());
    OpenDialog.startFolder = current.isAbsolute() && current.dir().exists() ? current.absolutePath()
                                                                            : QString();
    if (OpenDialog.execute(this)) edEditorPath->setText(OpenDialog.fileName);
}

void TfmSet::btOKClick()
{
    const QString path = edEditorPath->text();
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
    if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
