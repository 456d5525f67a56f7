/*
 * Runs the main window as a view of m_session, which holds the skin and its undo steps. Two tables
 * drive it: Controls lists the widgets and Menus the menu entries, and both are read again for
 * captions and for lookup by name. Undo and redo just ask the session; its skinChanged and
 * titleChanged signals then lead to showSessionSkin and showTitle, which bring picture, menus and
 * title into line. Closing goes from closeEvent through the questions of mayEndProgram to
 * FormClose, and the end of a desktop session asks the same questions.
 */
#include "TfmMain.h"

#include "Captions.h"
#include "CommandGuard.h"
#include "DefaultEditor.h"
#include "FailureTexts.h"
#include "FileNames.h"
#include "FocusPosition.h"
#include "LangRows.h"
#include "PreviewScreens.h"
#include "SkinFileDialogs.h"
#include "SkinFiles.h"
#include "SourceOverlay.h"
#include "StartPicture.h"
#include "StripLayout.h"
#include "System.h"
#include "TfmCheck.h"
#include "TfmPhone.h"
#include "TfmSheet.h"
#include "WindowSystem.h"
#include "WorkFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QUndoStack>
#include <stdexcept>

namespace {

// A file dialog's type list.
struct DialogFilter
{
    // A pointer to member rather than to a dialog, so that the table can be constant and shared
    // while ApplyLanguage applies it to its own window.
    FileDialog TfmMain::*dialog;
    int row;
};

} // namespace

// clang-format off
const ControlRow<TfmMain> TfmMain::Controls[] = {
    controlRow<&TfmMain::m_client>("client", {0, 0, DesignedClientWidth, DesignedClientHeight}),
    controlRow<&TfmMain::RadioGroup_, &TfmMain::m_client>("RadioGroup", {8, 8, 153, 213}, Row::Screen),
    controlRow<&TfmMain::rgKol, &TfmMain::m_client>("rgKol", {8, 228, 153, 49}, Row::Columns),
    controlRow<&TfmMain::Panel, &TfmMain::m_client>("Panel", {168, 8, 181, 213}),
    controlRow<&TfmMain::Image, &TfmMain::Panel>("Image", {2, 2, ScreenWidth, ScreenHeight}),
    controlRow<&TfmMain::gbFocus, &TfmMain::m_client>("gbFocus", {168, 228, 180, 49}, Row::FocusTransparency),
    controlRow<&TfmMain::tbFocus, &TfmMain::gbFocus>("tbFocus", {8, 16, 161, 25}),
};

std::span<const ControlRow<TfmMain>> TfmMain::controlRows()
{
    return Controls;
}

// clang-format off
const TfmMain::MenuRow TfmMain::Menus[] = {
    MenuRow::menu(&TfmMain::mmFile, nullptr, "mmFile", Row::File),
    MenuRow::command(&TfmMain::mmNew,            &TfmMain::mmFile, "mmNew",            Row::NewSkin,        "Ctrl+N", &TfmMain::mmNewClick),
    MenuRow::menu(&TfmMain::mmFromPicture, &TfmMain::mmFile, "mmFromPicture", Row::FromPictureMenu),
    MenuRow::command(&TfmMain::mmNewDarkFromPicture,  &TfmMain::mmFromPicture, "mmNewDarkFromPicture",  Row::DarkSkin,  nullptr, &TfmMain::mmNewDarkFromPictureClick),
    MenuRow::command(&TfmMain::mmNewLightFromPicture, &TfmMain::mmFromPicture, "mmNewLightFromPicture", Row::LightSkin, nullptr, &TfmMain::mmNewLightFromPictureClick),
    MenuRow::command(&TfmMain::mmOpen,           &TfmMain::mmFile, "mmOpen",           Row::OpenSkin,       "Ctrl+O", &TfmMain::mmOpenClick),
    MenuRow::menu(&TfmMain::mmRecent, &TfmMain::mmFile, "mmRecent", Row::RecentSkins),
    MenuRow::command(&TfmMain::mmSave,           &TfmMain::mmFile, "mmSave",           Row::SaveSkin,       "Ctrl+S", &TfmMain::mmSaveClick),
    MenuRow::separator(&TfmMain::mmFile),
    MenuRow::command(&TfmMain::mmSaveScreen,     &TfmMain::mmFile, "mmSaveScreen",     Row::SaveScreen,     nullptr,  &TfmMain::mmSaveScreenClick),
    MenuRow::separator(&TfmMain::mmFile),
    MenuRow::command(&TfmMain::mmExit,           &TfmMain::mmFile, "mmExit",           Row::Quit,           "Ctrl+Q", &TfmMain::mmExitClick),

    MenuRow::menu(&TfmMain::mmEdit, nullptr, "mmEdit", Row::Edit),
    MenuRow::command(&TfmMain::mmMap,            &TfmMain::mmEdit, "mmMap",            Row::SkinMap,          "Ctrl+M", &TfmMain::mmMapClick),
    MenuRow::command(&TfmMain::mmLoadScrCont,    &TfmMain::mmEdit, "mmLoadScrCont",    Row::LoadScrCont,      nullptr,  &TfmMain::mmLoadScrContClick),
    MenuRow::command(&TfmMain::mmAdjust,         &TfmMain::mmEdit, "mmAdjust",         Row::AdjustColours,    nullptr,  &TfmMain::mmAdjustClick),
    MenuRow::separator(&TfmMain::mmEdit),
    MenuRow::command(&TfmMain::mmAllScreens,     &TfmMain::mmEdit, "mmAllScreens",     Row::AllScreens,       "Ctrl+Shift+A", &TfmMain::mmAllScreensClick),
    MenuRow::command(&TfmMain::mmCheck,          &TfmMain::mmEdit, "mmCheck",          Row::CheckReadability, "Ctrl+Shift+R", &TfmMain::mmCheckClick),
    MenuRow::command(&TfmMain::mmZoom200,        &TfmMain::mmEdit, "mmZoom200",        Row::Zoom200,          "Ctrl+2", &TfmMain::mmZoom200Click),
    MenuRow::command(&TfmMain::mmZoom300,        &TfmMain::mmEdit, "mmZoom300",        Row::Zoom300,          "Ctrl+3", &TfmMain::mmZoom300Click),
    MenuRow::command(&TfmMain::mmUndo,           &TfmMain::mmEdit, "mmUndo",           Row::Undo,             "Ctrl+Z", &TfmMain::mmUndoClick),
    MenuRow::command(&TfmMain::mmRedo,           &TfmMain::mmEdit, "mmRedo",           Row::Redo,             "Ctrl+Shift+Z; Ctrl+Y", &TfmMain::mmRedoClick),

    MenuRow::menu(&TfmMain::mmSet, nullptr, "mmSet", Row::Options),
    MenuRow::command(&TfmMain::mmProgramSet,     &TfmMain::mmSet,  "mmProgramSet",     Row::ProgramSettings,  nullptr,  &TfmMain::mmProgramSetClick),

    MenuRow::menu(&TfmMain::mmHelp, nullptr, "mmHelp", Row::Help),
    MenuRow::command(&TfmMain::mmAbout,          &TfmMain::mmHelp, "mmAbout",          Row::About,            nullptr,  &TfmMain::mmAboutClick),
    MenuRow::command(&TfmMain::mmAboutQt,        &TfmMain::mmHelp, "mmAboutQt",        Row::AboutQt,          nullptr,  &TfmMain::mmAboutQtClick),
};
// clang-format on
// clang-format on

TfmMain::TfmMain(const QString& programFolder, QWidget* parent)
    : TfmMain(portablePlaces(programFolder), parent)
{
}

TfmMain::TfmMain(const ProgramPlaces& places, QWidget* parent)
    : QMainWindow(parent), m_session(places.programFolder)
{
    m_places = places;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    // The order of these steps matters: createMenus enables and disables actions it has just made,
    // FormCreate gives captions to the controls and menus, and the phone frame made after it is
    // handed the start picture that FormCreate has drawn.
    createControls();
    createMenus();
    setAcceptDrops(true);
    FormCreate();
    fmPhone = std::make_unique<TfmPhone>(m_places.phoneFolders, m_settings,
                                         [this] { return frameGeometry(); });
    fmPhone->setReporter([this](const QString& why) {
        prompts().message(this, QString::fromLatin1(ApplicationTitle),
                          m_lang.row(Row::PhoneUnshowable).arg(shownName(why)), MessageIcon::Error);
    });
    // Kept beside and above this window by the window system, not placed over it.
    setTransientOwner(fmPhone.get(), this);
    showInPhoneFrame(m_startPicture);
    createSourceOverlays();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TfmMain::commitData);
    // The function holds this window's address and reads its language table at the time of the
    // failure, so it follows a change of language. The destructor has to take it away again.
    setFileFailureText([this](const FileError& e) { return failureText(m_lang, e); });
}

TfmMain::~TfmMain()
{
    // Normally already done by the close; a failure here must not end the program abruptly.
    runCommand(nullptr, [this] { FormClose(); });
    // Taken away after the close above has run, and before m_lang, which the function reads, is
    // destroyed.
    setFileFailureText({});
    // The document goes after this window's handlers; nothing of it may reach them then.
    QObject::disconnect(&m_session, nullptr, this, nullptr);
    QObject::disconnect(&m_session.undoStack(), nullptr, this, nullptr);
    // The preview's outline asks the shown sources, which go before this window's controls.
    delete m_imageOverlay;
}

// Looks for the name written in the tables, which can differ from the member's: "RadioGroup" finds
// RadioGroup_. Controls are searched first, then the menus and commands; rows without a name are
// passed over, and an unknown name gives nullptr.
QObject* TfmMain::namedControl(const char* name) const
{
    for (const ControlRow<TfmMain>& row : Controls)
        if (qstrcmp(row.name, name) == 0) return row.control(*this);
    for (const MenuRow& row : Menus) {
        if (!row.name || qstrcmp(row.name, name) != 0) continue;
        if (row.menuMember) return this->*row.menuMember;
        return this->*row.commandMember;
    }
    return nullptr;
}

void TfmMain::noControl(const char* name)
{
    throw std::invalid_argument(QStringLiteral("the main window has no control %1 of that type")
                                    .arg(QLatin1String(name))
                                    .toStdString());
}

void TfmMain::createControls()
{
    ::createControls<TfmMain>(*this, Controls);
    fitToPreviewPixels();
    connect(Image, &ImageControl::blockChanged, this, &TfmMain::fitToPreviewPixels);
    setCentralWidget(m_client);

    // Empty captions fix the number of buttons; ApplyLanguage fills them in later by position.
    // Button i must therefore stay the screen that previewScreen(i) returns, and the same goes for
    // rgKol and ColumnChoices.
    RadioGroup_->setItems(QStringList(int(previewScreens().size()), QString()));
    RadioGroup_->setItemIndex(0);
    RadioGroup_->setEnabled(false);
    connect(RadioGroup_, &RadioGroup::clicked, this, guarded(this, &TfmMain::RadioGroupClick));

    rgKol->setItems(QStringList(int(std::size(ColumnChoices)), QString()));
    rgKol->setItemIndex(DefaultColumnChoice);
    rgKol->hide();
    connect(rgKol, &RadioGroup::clicked, this, guarded(this, &TfmMain::rgKolClick));

    Image->setShowHint(false);
    connect(Image, &ImageControl::clicked, this, guarded(this, &TfmMain::ImageClick));

    tbFocus->setOrientation(Qt::Horizontal);
    // The range comes before the value, because a slider pulls its value into the range it has at
    // that moment. Both come before valueChanged is connected, so that setting them up does not
    // run tbFocusChange while there is no skin.
    tbFocus->setRange(FocusMinimum, FocusMaximum);
    tbFocus->setSingleStep(1);
    tbFocus->setPageStep(1);
    tbFocus->setValue(DefaultFocus);
    tbFocus->setTickPosition(QSlider::NoTicks);
    // Out of view but not out of the keyboard's reach: off until a skin exists.
    tbFocus->setEnabled(false);
    connect(tbFocus, &QSlider::valueChanged, this, guarded(this, &TfmMain::tbFocusChange));

    OpenDialog.kind = FileDialog::Open;
    OpenDialog.filterIndex = firstType(KindDialog::OpenSkin);
    PhotoDialog.kind = FileDialog::Open;
    PhotoDialog.filterIndex = 1;
    SaveDialog.kind = FileDialog::Save;
    chooseFirstKind(SaveDialog, KindDialog::SaveSkin);
    SaveDialog.overwritePrompt = true;
    SaveDialog.onTypeChange = [this](FileDialog& dialog) { SaveDialogTypeChange(dialog); };
    m_screenDialog.kind = FileDialog::Save;
    chooseFirstKind(m_screenDialog, KindDialog::SavePicture);
    m_screenDialog.overwritePrompt = true;
    m_screenDialog.onTypeChange = [](FileDialog& dialog) {
        followChosenKind(dialog, KindDialog::SavePicture);
    };
    // The dialogs point at the fields in m_settings instead of holding copies. LoadSettings later
    // assigns to m_settings as a whole, which changes the contents but not the addresses. Opening
    // and saving skins share one folder; pictures of a screen have their own.
    OpenDialog.lastFolder = &m_settings.SkinFolder;
    SaveDialog.lastFolder = &m_settings.SkinFolder;
    m_screenDialog.lastFolder = &m_settings.ScreenFolder;
}

void TfmMain::createMenus()
{
    // Rows are handled in table order, and a parent's member is read when its child's row comes
    // up. A menu must therefore stand above its entries, as mmFromPicture does above
    // mmNewDarkFromPicture. A menu without a parent goes on the menu bar; commands and separators
    // need a parent.
    for (const MenuRow& row : Menus) {
        QMenu* parent = row.parentMember ? this->*row.parentMember : nullptr;
        if (row.menuMember) {
            QMenu* menu = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
            menu->setObjectName(QLatin1String(row.name));
            this->*row.menuMember = menu;
        } else if (row.commandMember) {
            QAction* action = parent->addAction(QString());
            action->setObjectName(QLatin1String(row.name));
            // The text may hold several shortcuts separated by semicolons: "Ctrl+Shift+Z; Ctrl+Y"
            // gives the redo action two.
            if (row.shortcuts)
                action->setShortcuts(QKeySequence::listFromString(QLatin1String(row.shortcuts)));
            connect(action, &QAction::triggered, this, guarded(this, row.handler));
            this->*row.commandMember = action;
        } else {
            parent->addSeparator();
        }
    }

    QUndoStack* steps = &m_session.undoStack();
    // The stack signals changes and not its present state, so both actions are switched off by
    // hand at the end of this method and follow the stack from then on.
    connect(steps, &QUndoStack::canUndoChanged, mmUndo, &QAction::setEnabled);
    connect(steps, &QUndoStack::canRedoChanged, mmRedo, &QAction::setEnabled);
    // A change after an agreed session end is asked about again.
    connect(steps, &QUndoStack::indexChanged, this, [this] { m_endAgreed = false; });
    connect(&m_session, &SkinSession::skinChanged, this, &TfmMain::showSessionSkin);
    connect(&m_session, &SkinSession::titleChanged, this, &TfmMain::showTitle);

    openMenuBarWithF10(menuBar());

    for (QAction* a : {mmSave, mmSaveScreen, mmMap, mmLoadScrCont, mmAdjust, mmAllScreens, mmCheck,
                       mmZoom200, mmZoom300, mmUndo, mmRedo})
        a->setEnabled(false);
}

void TfmMain::mmUndoClick()
{
    m_session.undo();
}

void TfmMain::mmRedoClick()
{
    m_session.redo();
}

void TfmMain::FormCreate()
{
    const QSize screen = screenSize();
    // Worked out before LoadSettings, which uses the two values as the default place for a window
    // whose settings name none.
    m_centredX = (screen.width() - DesignedClientWidth) / 2;
    m_centredY = (screen.height() - (DesignedClientHeight + NonClientHeight)) / 2;
    LoadSettings();
    {
        // No skin yet: the position alone, without composing anything.
        const QSignalBlocker quiet(tbFocus);
        tbFocus->setValue(m_settings.Focus);
    }
    fillRecentMenu();
    // Needs the settings for the language, and comes before the height is set because the menu
    // bar's height, part of the window's, depends on its captions. No picture is set yet, so the
    // start picture is left to the last step here.
    ApplyLanguage();
    setOuterHeight(ShortHeight);
    // Again, now that the menu bar has its captions and so its height.
    fitToPreviewPixels();
    // LoadSettings has already placed the window, but its size has been fixed since then, so the
    // place is checked again with the new size.
    move(placeOnScreen(pos()));
    showStartPicture();
}

void TfmMain::setOuterHeight(int height)
{
    m_outerHeight = height;
    // The height asked for includes the frame, which is taken off here; a height below
    // NonClientHeight counts as 0. The growth of the preview and the menu bar are then added on
    // top, so callers such as LeaveSkinState pass the plain height and need not know about either.
    const int client = qMax(0, height - NonClientHeight) + m_previewGrowth.height();
    setFixedSize(DesignedClientWidth + m_previewGrowth.width(),
                 client + menuBar()->sizeHint().height());
}

void TfmMain::EnterSkinState(const QString& title)
{
    RadioGroup_->setEnabled(true);
    tbFocus->setEnabled(true);
    // The same nine actions are switched off in LeaveSkinState, so a new one that needs a skin
    // belongs in both lists and in the one in createMenus. Undo and redo are not among them: they
    // follow the undo stack, and redo must stay usable after undoing back to the start picture.
    for (QAction* a : {mmSave, mmMap, mmLoadScrCont, mmAdjust, mmSaveScreen, mmAllScreens, mmCheck,
                       mmZoom200, mmZoom300})
        a->setEnabled(true);
    setWindowTitle(title);
    Image->setShowHint(true);
    Image->setCursor(Qt::PointingHandCursor);
    m_hasSkin = true;
}

void TfmMain::LeaveSkinState()
{
    RadioGroup_->setEnabled(false);
    tbFocus->setEnabled(false);
    for (QAction* a : {mmSave, mmMap, mmLoadScrCont, mmAdjust, mmSaveScreen, mmAllScreens, mmCheck,
                       mmZoom200, mmZoom300})
        a->setEnabled(false);
    // Without a skin the overview windows would show the one just undone.
    for (QWidget* overview :
         {static_cast<QWidget*>(fmSheet.get()), static_cast<QWidget*>(fmCheck.get())})
        if (overview) overview->hide();
    rgKol->hide();
    setOuterHeight(ShortHeight);
    showStartPicture();
    Image->setShowHint(false);
    Image->unsetCursor();
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    // This flag says what the window shows, while m_session.hasSkin() says what the document
    // holds. Cleared here, it lets the next skin go through EnterSkinState again.
    m_hasSkin = false;
}

void TfmMain::showSessionSkin()
{
    // Undo can lead back to having no skin at all, and then there is nothing to compose.
    if (!m_session.hasSkin()) {
        LeaveSkinState();
        return;
    }
    RenderScreens();
    // Needed just for the step from start picture to skin. While a skin is already shown, the
    // controls are on and a new title arrives through titleChanged.
    if (!m_hasSkin) EnterSkinState(m_session.title());
}

void TfmMain::showTitle()
{
    setWindowTitle(m_session.title());
}

void TfmMain::LoadSettings()
{
    ProgramSettings defaults;
    // Where the default is searched for, an empty path stands for it, so it is found
    // afresh at each start; where it is one fixed program, it is that program.
    if (!DefaultEditorIsSearched) defaults.EditorPath = defaultEditor();
    // A first start speaks the system's language when it is one of ours.
    if (!QFileInfo::exists(m_places.settingsFile))
        defaults.Language = firstStartLanguage(QLocale().uiLanguages());
    defaults.PosX = m_centredX;
    defaults.PosY = m_centredY;
    m_settings = ::LoadSettings(m_places.settingsFile, defaults);
    // Kept as the common starting point for the merge in SaveSettings, which needs it to tell this
    // window's changes to the list from those of another running editor.
    m_recentAtStart = m_settings.RecentSkins;
    // A stored path that merely hands files to the desktop's opener is replaced by the default,
    // which is empty where the editor is searched for.
    if (isDesktopOpener(m_settings.EditorPath)) m_settings.EditorPath = defaults.EditorPath;
    // A stored place off the screens or cut by their edges (another monitor, a
    // bigger screen, a hand edit) is moved onto one.
    move(placeOnScreen(QPoint(m_settings.PosX, m_settings.PosY)));
}

const QString& TfmMain::defaultEditor()
{
    // The search runs at most once per window, on first need, and its result is kept even if it is
    // an empty path.
    if (!m_defaultEditorPath) m_defaultEditorPath = defaultEditorPath();
    return *m_defaultEditorPath;
}

QString TfmMain::editorPath()
{
    // An empty setting stands for the default, so callers should ask here and not read
    // m_settings.EditorPath directly.
    return m_settings.EditorPath.isEmpty() ? defaultEditor() : m_settings.EditorPath;
}

void TfmMain::SaveSettings()
{
    // Where the window system does not say where the window is, the place read
    // back is made up; the one from the last run that knew it is kept.
    if (windowPositionsKnown()) {
        m_settings.PosX = x();
        m_settings.PosY = y();
    }
    m_settings.Focus = tbFocus->value();
    // The user's configuration folder may not exist yet on a first run.
    QDir().mkpath(QFileInfo(m_places.settingsFile).absolutePath());
    // Another editor may have quit since we started: its new recent skins are kept.
    m_settings.RecentSkins =
        mergedRecentSkins(m_settings.RecentSkins, m_recentAtStart,
                          ::LoadSettings(m_places.settingsFile, ProgramSettings()).RecentSkins);
    // The merged list is what the file is about to hold, so it becomes the starting point for the
    // next save. With the old one, skins taken over from the other editor would look like changes
    // made here.
    m_recentAtStart = m_settings.RecentSkins;
    ::SaveSettings(m_places.settingsFile, m_settings);
}

void TfmMain::ApplyLanguage()
{
    // Comes first, since every caption below is read from m_lang.
    m_lang.load(m_settings.Language);
    useQtTranslations(LanguageTable::localeName(m_settings.Language));
    const auto rowText = [this](int row) { return m_lang.row(row); };
    for (const MenuRow& row : Menus) {
        if (row.menuMember)
            (this->*row.menuMember)->setTitle(rowText(row.captionRow));
        else if (row.commandMember)
            (this->*row.commandMember)->setText(rowText(row.captionRow));
    }
    // Done after all captions are set, because setting a text replaces the one that carried the
    // mnemonic. Each menu is handled by itself, as a letter has to be unique just among the
    // entries shown together.
    giveMnemonics(menuBar()->actions());
    for (QMenu* menu : {mmFile, mmFromPicture, mmEdit, mmSet, mmHelp})
        giveMnemonics(menu->actions());
    applyCaptions<TfmMain>(*this, Controls, rowText);
    for (int i = 0; i < RadioGroup_->count(); ++i)
        RadioGroup_->setItemText(i, m_lang.row(previewScreen(i).captionRow));
    for (int i = 0; i < rgKol->count(); ++i)
        rgKol->setItemText(i, m_lang.row(ColumnChoices[std::size_t(i)].captionRow));
    Image->setHint(m_lang.row(Row::ZoomIn));
    // The three skin and screen dialogs take their row from the table of file kinds, so that the
    // type list matches the kinds; PhotoDialog names its row directly.
    static constexpr DialogFilter DialogFilters[] = {
        {&TfmMain::OpenDialog, kindDialog(KindDialog::OpenSkin).filterRow},
        {&TfmMain::SaveDialog, kindDialog(KindDialog::SaveSkin).filterRow},
        {&TfmMain::m_screenDialog, kindDialog(KindDialog::SavePicture).filterRow},
        {&TfmMain::PhotoDialog, Row::FilterPhoto},
    };
    for (const DialogFilter& f : DialogFilters)
        (this->*f.dialog).filter = m_lang.row(f.row);
    if (fmSheet) fmSheet->ApplyLanguage();
    if (fmCheck) fmCheck->ApplyLanguage();
    // Once shown, the start picture follows the language until a skin replaces it.
    if (!m_hasSkin && !Image->picture().isNull()) showStartPicture();
}

void TfmMain::showStartPicture()
{
    m_startPicture =
        startPicture({m_lang.row(Row::StartOpenOrCreate), m_lang.row(Row::StartOpenShortcut),
                      m_lang.row(Row::StartNewShortcut)});
    Image->setPicture(m_startPicture);
    // The picture on show no longer comes from a skin, so the sources remembered for the last one
    // must go with it.
    m_shownSources.clearSkin();
    // The phone frame is made after the first start picture; it takes it then.
    if (fmPhone) showInPhoneFrame(m_startPicture);
}

void TfmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // This event comes both when the window gains and when it loses activation; the second test
    // keeps the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        runCommand(this, [this] { FormActivate(); });
}

void TfmMain::FormActivate()
{
    // Showing an already visible phone window does nothing, so it stays where it was dragged.
    setPhoneFrameVisible(m_settings.CheckImage);
}

void TfmMain::mmAboutQtClick()
{
    QMessageBox::aboutQt(this);
}

void TfmMain::mmExitClick()
{
    close();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    // mayClose starts out false, so a command that breaks off before the assignment leaves the
    // window open. No question is asked if the close has already run or the user has agreed to the
    // end of the session.
    runCommand(this, [&] { mayClose = m_closed || m_endAgreed || mayEndProgram(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // A command of its own, run after the decision: trouble while saving the settings is dealt
    // with there and the window still closes.
    runCommand(this, [this] { FormClose(); });
    event->accept();
}

bool TfmMain::mayEndProgram()
{
    // Taking the editor's work makes the skin changed, so that question comes first.
    return askAboutEditorChanges() && askAboutOtherEditorChanges() && askSaveChanges();
}

bool TfmMain::askAboutEditorChanges()
{
    const QList<SkinElementId> changed = m_session.editorChanges();
    // With nothing to ask about, the answer is yes, so mayEndProgram goes straight on to the next
    // question.
    if (changed.isEmpty()) return true;
    // The elements by the captions the skin map gives them, on one line each.
    QStringList names;
    for (SkinElementId id : changed)
        names << elementCaption(m_lang, id, true);
    enum { Take, Discard, Cancel };
    // The answer is the button's place in the list, so the enum must keep the order of the
    // captions: 0 takes the changes, 1 discards them, 2 cancels. Discarding leaves the session as
    // it is and just lets the program go on to end.
    const int answer = prompts().ask(
        this, QString::fromLatin1(ApplicationTitle),
        m_lang.row(Row::EditorChangesQuestion).arg(names.join(QStringLiteral(", "))),
        {m_lang.row(Row::TakeChanges), m_lang.row(Row::Discard), m_lang.row(Row::Cancel)}, Cancel);
    if (answer == Cancel) return false;
    if (answer == Take) m_session.takeEditorChanges();
    return true;
}

// Skins that undo or redo can still reach keep what the paint program saved for
// them; the program's end loses it, so that is asked too.
bool TfmMain::askAboutOtherEditorChanges()
{
    const QList<SkinSession::OtherChanges> others = m_session.editorChangesElsewhere();
    if (others.isEmpty()) return true;
    QStringList parts;
    // Builds one part for each skin, with commas between its elements and semicolons between
    // skins, as in "a.mbm: X, Y; b.mbm: Z".
    for (const SkinSession::OtherChanges& other : others) {
        QStringList names;
        for (SkinElementId id : other.elements)
            names << elementCaption(m_lang, id, true);
        parts << other.fileName + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    enum { Discard, Cancel };
    const int answer =
        prompts().ask(this, QString::fromLatin1(ApplicationTitle),
                      m_lang.row(Row::EditorChangesElsewhere).arg(parts.join(QStringLiteral("; "))),
                      {m_lang.row(Row::Discard), m_lang.row(Row::Cancel)}, Cancel);
    // There is no choice to take these changes, since they belong to skins other than the current
    // one; anything but Discard stops the end of the program.
    return answer == Discard;
}

bool TfmMain::sessionEnding(bool mayInteract)
{
    // When the session manager allows no questions, the end is accepted unasked. m_endAgreed stays
    // as it was, so a later close by the user still asks.
    if (!mayInteract) return true;
    bool agreed = false;
    runCommand(this, [&] { agreed = mayEndProgram(); });
    // Remembered so that the close that follows an agreed session end does not ask a second time.
    // A refusal clears it, and so does any later move in the undo stack.
    m_endAgreed = agreed;
    return agreed;
}

void TfmMain::commitData(QSessionManager& manager)
{
    // allowsInteraction asks the session manager for leave to show dialogs, cancel stops the
    // logout when the user refuses, and release then lets other programs put their own questions.
    if (!sessionEnding(manager.allowsInteraction())) manager.cancel();
    manager.release();
}

void TfmMain::FormClose()
{
    if (m_closed) return;
    // Set before the work and not after it, so that if closing the session fails, the destructor's
    // call does not start it all over again.
    m_closed = true;
    // The settings are written last, after the work folder is gone.
    m_session.close();
    SaveSettings();
}

void TfmMain::showInPhoneFrame(const QImage& picture)
{
    // Needs fmPhone, which the constructor makes after FormCreate; showStartPicture tests for it
    // because it runs once before that.
    fmPhone->showScreen(picture);
}

void TfmMain::setPhoneFrameVisible(bool visible)
{
    fmPhone->setVisible(visible);
}
