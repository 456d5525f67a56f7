#include "TfmMain.h"

#include "CommandGuard.h"
#include "FailureTexts.h"
#include "LangRows.h"
#include "SkinFiles.h"
#include "StripLayout.h"
#include "StartPicture.h"
#include "System.h"
#include "TfmCheck.h"
#include "TfmPhone.h"
#include "TfmSheet.h"
#include "WorkFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSessionManager>
#include <QUndoStack>

namespace {

// Caption and borders of the classic tool window, above and around the client area.
constexpr int NonClientHeight = 45;

constexpr Place RadioGroupPlace{8, 8, 153, 213};
constexpr Place RgKolPlace{8, 228, 153, 49};
constexpr Place PanelPlace{168, 8, 181, 213};
constexpr Place ImagePlace{2, 2, 176, 208};
constexpr Place GbFocusPlace{168, 228, 180, 49};
constexpr Place TbFocusPlace{8, 16, 161, 25};



} // namespace

TfmMain::TfmMain(const QString& programFolder, QWidget* parent)
    : TfmMain(portablePlaces(programFolder), parent)
{
}

TfmMain::TfmMain(const ProgramPlaces& places, QWidget* parent) : QMainWindow(parent)
{
    ProgramFolder = places.programFolder;
    Places = places;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    auto* client = new QWidget(this);
    client->setFixedSize(DesignedClientWidth, DesignedClientHeight);
    setCentralWidget(client);
    createControls(client);
    undoStack = new QUndoStack(this);
    createMenus();
    setAcceptDrops(true);
    FormCreate();
    fmPhone = std::make_unique<TfmPhone>(Places.phoneFolders, Settings, [this] { return frameGeometry(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TfmMain::commitData);
    setFileFailureText([this](const FileError& e) { return failureText(Lang, e); });
}

TfmMain::~TfmMain()
{
    // Normally already done by the close; a failure here must not end the program abruptly.
    runCommand(nullptr, [this] { FormClose(); });
    setFileFailureText({});
    // The undo stack empties itself as a child when this window is half gone; its
    // signals must not reach this window's handlers then.
    QObject::disconnect(undoStack, nullptr, this, nullptr);
}

void TfmMain::createControls(QWidget* client)
{
    RadioGroup_ = new RadioGroup(client);
    RadioGroup_->setObjectName(QStringLiteral("RadioGroup"));
    place(RadioGroup_, RadioGroupPlace);
    RadioGroup_->setItems(QStringList(6, QString()));
    RadioGroup_->setItemIndex(0);
    RadioGroup_->setEnabled(false);
    connect(RadioGroup_, &RadioGroup::clicked, this, guarded(this, &TfmMain::RadioGroupClick));

    rgKol = new RadioGroup(client);
    rgKol->setObjectName(QStringLiteral("rgKol"));
    place(rgKol, RgKolPlace);
    rgKol->setItems(QStringList(2, QString()));
    rgKol->setItemIndex(1);
    rgKol->hide();
    connect(rgKol, &RadioGroup::clicked, this, guarded(this, &TfmMain::rgKolClick));

    Panel = new BevelPanel(client);
    place(Panel, PanelPlace);
    Image = new ImageControl(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    place(Image, ImagePlace);
    Image->setShowHint(false);
    connect(Image, &ImageControl::clicked, this, guarded(this, &TfmMain::ImageClick));

    gbFocus = new QGroupBox(client);
    place(gbFocus, GbFocusPlace);
    tbFocus = new QSlider(Qt::Horizontal, gbFocus);
    tbFocus->setObjectName(QStringLiteral("tbFocus"));
    place(tbFocus, TbFocusPlace);
    tbFocus->setRange(0, 14);
    tbFocus->setSingleStep(1);
    tbFocus->setPageStep(1);
    tbFocus->setValue(14);
    tbFocus->setTickPosition(QSlider::NoTicks);
    // Out of view but not out of the keyboard's reach: off until a skin exists.
    tbFocus->setEnabled(false);
    connect(tbFocus, &QSlider::valueChanged, this, guarded(this, &TfmMain::tbFocusChange));

    OpenDialog.kind = FileDialog::Open;
    OpenDialog.filterIndex = 2;
    PhotoDialog.kind = FileDialog::Open;
    PhotoDialog.filterIndex = 1;
    SaveDialog.kind = FileDialog::Save;
    SaveDialog.defaultExt = QStringLiteral("mbm");
    SaveDialog.filterIndex = 1;
    SaveDialog.overwritePrompt = true;
    OpenDialog.lastFolder = &Settings.SkinFolder;
    SaveDialog.lastFolder = &Settings.SkinFolder;
}

QAction* TfmMain::addCommand(QMenu* menu, const QKeySequence& shortcut,
                             void (TfmMain::*handler)())
{
    QAction* action = menu->addAction(QString());
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, guarded(this, handler));
    return action;
}

void TfmMain::createMenus()
{
    mmFile = menuBar()->addMenu(QString());
    mmNew = addCommand(mmFile, QKeySequence(QStringLiteral("Ctrl+N")), &TfmMain::mmNewClick);
    mmNewFromPicture = addCommand(mmFile, QKeySequence(), &TfmMain::mmNewFromPictureClick);
    mmOpen = addCommand(mmFile, QKeySequence(QStringLiteral("Ctrl+O")), &TfmMain::mmOpenClick);
    mmRecent = mmFile->addMenu(QString());
    mmRecent->setObjectName(QStringLiteral("mmRecent"));
    mmSave = addCommand(mmFile, QKeySequence(QStringLiteral("Ctrl+S")), &TfmMain::mmSaveClick);
    mmFile->addSeparator();
    mmSaveScreen = addCommand(mmFile, QKeySequence(), &TfmMain::mmSaveScreenClick);
    mmFile->addSeparator();
    mmExit = addCommand(mmFile, QKeySequence(QStringLiteral("Ctrl+Q")), &TfmMain::mmExitClick);

    mmEdit = menuBar()->addMenu(QString());
    mmMap = addCommand(mmEdit, QKeySequence(QStringLiteral("Ctrl+M")), &TfmMain::mmMapClick);
    mmLoadScrCont = addCommand(mmEdit, QKeySequence(), &TfmMain::mmLoadScrContClick);
    mmEdit->addSeparator();
    mmAllScreens = addCommand(mmEdit, QKeySequence(), &TfmMain::mmAllScreensClick);
    mmCheck = addCommand(mmEdit, QKeySequence(), &TfmMain::mmCheckClick);
    mmUndo = mmEdit->addAction(QString());
    mmUndo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    mmRedo = mmEdit->addAction(QString());
    mmRedo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                          QKeySequence(QStringLiteral("Ctrl+Y"))});
    mmUndo->setEnabled(false);
    mmRedo->setEnabled(false);
    connect(mmUndo, &QAction::triggered, this, [this] { runCommand(this, [this] { undoStack->undo(); }); });
    connect(mmRedo, &QAction::triggered, this, [this] { runCommand(this, [this] { undoStack->redo(); }); });
    connect(undoStack, &QUndoStack::canUndoChanged, mmUndo, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, mmRedo, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::indexChanged, this, [this] {
        endAgreed_ = false; // a change after an agreed session end is asked about again
        updateChangeMark();
    });
    connect(undoStack, &QUndoStack::cleanChanged, this, [this] { updateChangeMark(); });

    mmSet = menuBar()->addMenu(QString());
    mmProgramSet = addCommand(mmSet, QKeySequence(), &TfmMain::mmProgramSetClick);

    mmHelp = menuBar()->addMenu(QString());
    mmAbout = addCommand(mmHelp, QKeySequence(), &TfmMain::mmAboutClick);

    for (QAction* a : {mmSave, mmSaveScreen, mmMap, mmLoadScrCont, mmAllScreens, mmCheck})
        a->setEnabled(false);
}

void TfmMain::FormCreate()
{
    const QSize screen = screenSize();
    CentredX = (screen.width() - DesignedClientWidth) / 2;
    CentredY = (screen.height() - (DesignedClientHeight + NonClientHeight)) / 2;
    DefaultEditorPath = defaultEditorPath();
    LoadSettings();
    {
        // No skin yet: the position alone, without composing anything.
        const QSignalBlocker quiet(tbFocus);
        tbFocus->setValue(Settings.Focus);
    }
    fillRecentMenu();
    ApplyLanguage();
    setOuterHeight(ShortHeight);
    WorkingStrip = QImage();
    showStartPicture();
}

void TfmMain::setOuterHeight(int height)
{
    outerHeight_ = height;
    const int client = qMax(0, height - NonClientHeight);
    setFixedSize(DesignedClientWidth, client + menuBar()->sizeHint().height());
}

void TfmMain::EnterSkinState(const QString& title)
{
    RadioGroup_->setEnabled(true);
    tbFocus->setEnabled(true);
    for (QAction* a : {mmSave, mmMap, mmLoadScrCont, mmSaveScreen, mmAllScreens, mmCheck})
        a->setEnabled(true);
    setWindowTitle(title);
    Image->setShowHint(true);
    Image->setCursor(Qt::PointingHandCursor);
    hasSkin_ = true;
}

void TfmMain::LeaveSkinState()
{
    RadioGroup_->setEnabled(false);
    tbFocus->setEnabled(false);
    for (QAction* a : {mmSave, mmMap, mmLoadScrCont, mmSaveScreen})
        a->setEnabled(false);
    rgKol->hide();
    setOuterHeight(ShortHeight);
    PngPicture = startPicture();
    Image->setPicture(PngPicture);
    Image->setShowHint(false);
    Image->unsetCursor();
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    hasSkin_ = false;
}

void TfmMain::pushSkinChange(SkinSnapshot after)
{
    SkinSnapshot before{hasSkin_, skin, hasSkin_ ? titleFileName(windowTitle()) : QString()};
    if (!before.title.isEmpty())
        before.title = QLatin1Char('[') + before.title + QLatin1Char(']');
    if (after.title.isEmpty())
        before.title.clear(); // an edit keeps whatever name the title has by then
    undoStack->push(new SkinCommand([this](const SkinSnapshot& s) { restoreSnapshot(s); },
                                    std::move(before), std::move(after)));
}

void TfmMain::restoreSnapshot(const SkinSnapshot& snapshot)
{
    if (!snapshot.hasSkin) {
        LeaveSkinState();
        return;
    }
    skin = snapshot.skin;
    RenderScreens();
    if (!snapshot.title.isEmpty() || !hasSkin_)
        EnterSkinState(snapshot.title);
    updateChangeMark();
}

void TfmMain::updateChangeMark()
{
    if (hasSkin_)
        setWindowTitle(titleWithMark(windowTitle(), !undoStack->isClean()));
}

void TfmMain::LoadSettings()
{
    ProgramSettings defaults;
    defaults.EditorPath = DefaultEditorPath;
    defaults.PosX = CentredX;
    defaults.PosY = CentredY;
    Settings = ::LoadSettings(Places.settingsFile, defaults);
    // A stored place off every screen (another monitor, a hand edit) is pulled back.
    const QRect wanted(QPoint(Settings.PosX, Settings.PosY),
                       QSize(DesignedClientWidth, ShortHeight));
    move(reachablePlace(wanted, availableScreenAreas()));
}

void TfmMain::SaveSettings()
{
    Settings.PosX = x();
    Settings.PosY = y();
    Settings.Focus = tbFocus->value();
    // The user's configuration folder may not exist yet on a first run.
    QDir().mkpath(QFileInfo(Places.settingsFile).absolutePath());
    ::SaveSettings(Places.settingsFile, Settings);
}

void TfmMain::ApplyLanguage()
{
    Lang.load(Settings.Language);
    useQtTranslations(LanguageTable::localeName(Settings.Language));
    mmFile->setTitle(Lang.row(0));
    mmNew->setText(Lang.row(84));
    mmOpen->setText(Lang.row(1));
    mmRecent->setTitle(Lang.row(Row::RecentSkins));
    mmSave->setText(Lang.row(2));
    mmSaveScreen->setText(Lang.row(3));
    mmExit->setText(Lang.row(4));
    mmEdit->setTitle(Lang.row(5));
    mmMap->setText(Lang.row(6));
    mmLoadScrCont->setText(Lang.row(77));
    mmSet->setTitle(Lang.row(7));
    mmProgramSet->setText(Lang.row(8));
    mmHelp->setTitle(Lang.row(9));
    mmAbout->setText(Lang.row(10));
    mmUndo->setText(Lang.row(Row::Undo));
    mmRedo->setText(Lang.row(Row::Redo));
    RadioGroup_->setTitle(Lang.row(11));
    gbFocus->setTitle(Lang.row(85));
    for (int i = 0; i < 6; ++i)
        RadioGroup_->setItemText(i, Lang.row(12 + i));
    rgKol->setTitle(Lang.row(18));
    rgKol->setItemText(0, Lang.row(19));
    rgKol->setItemText(1, Lang.row(20));
    Image->setHint(Lang.row(21));
    SaveDialog.filter = Lang.row(73);
    OpenDialog.filter = Lang.row(72);
    mmNewFromPicture->setText(Lang.row(Row::NewFromPicture));
    mmAllScreens->setText(Lang.row(Row::AllScreens));
    mmCheck->setText(Lang.row(Row::CheckReadability));
    PhotoDialog.filter = Lang.row(Row::FilterPhoto);
    if (fmSheet)
        fmSheet->ApplyLanguage();
    if (fmCheck)
        fmCheck->ApplyLanguage();
    // Once shown, the start picture follows the language until a skin replaces it.
    if (!hasSkin_ && !Image->picture().isNull())
        showStartPicture();
}

void TfmMain::showStartPicture()
{
    PngPicture = startPicture({Lang.row(Row::StartOpenOrCreate), Lang.row(Row::StartOpenShortcut),
                               Lang.row(Row::StartNewShortcut)});
    Image->setPicture(PngPicture);
}

void TfmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        runCommand(this, [this] { FormActivate(); });
}

void TfmMain::FormActivate()
{
    // Showing an already visible phone window does nothing, so it stays where it was dragged.
    setPhoneFrameVisible(Settings.CheckImage);
}

void TfmMain::mmExitClick()
{
    close();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    runCommand(this, [&] { mayClose = closed_ || endAgreed_ || mayEndProgram(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    runCommand(this, [this] { FormClose(); });
    event->accept();
}

bool TfmMain::mayEndProgram()
{
    // Taking the editor's work makes the skin changed, so that question comes first.
    return askAboutEditorChanges() && askSaveChanges();
}

bool TfmMain::askAboutEditorChanges()
{
    const QList<SkinElementId> changed = hasSkin_ ? Handout.changed() : QList<SkinElementId>();
    if (changed.isEmpty())
        return true;
    QStringList names;
    for (SkinElementId id : changed)
        names << QString::fromLatin1(elementPlace(id).name);
    enum { Take, Discard, Cancel };
    const int answer = prompts().ask(
        this, QString::fromLatin1(ApplicationTitle),
        Lang.row(Row::EditorChangesQuestion).arg(names.join(QStringLiteral(", "))),
        {Lang.row(Row::TakeChanges), Lang.row(Row::Discard), Lang.row(Row::Cancel)}, Cancel);
    if (answer == Cancel)
        return false;
    if (answer == Take) {
        SkinSnapshot after{true, skin, QString()};
        for (SkinElementId id : changed) {
            const EditorHandout::Reading reading = Handout.read(id);
            if (reading.state != EditorHandout::State::Changed)
                continue;
            after.skin.element(id) = reading.picture;
            Handout.take(id, reading.picture);
        }
        pushSkinChange(std::move(after));
    }
    return true;
}

bool TfmMain::sessionEnding(bool mayInteract)
{
    if (!mayInteract)
        return true;
    bool agreed = false;
    runCommand(this, [&] { agreed = mayEndProgram(); });
    endAgreed_ = agreed;
    return agreed;
}

void TfmMain::commitData(QSessionManager& manager)
{
    if (!sessionEnding(manager.allowsInteraction()))
        manager.cancel();
    manager.release();
}

void TfmMain::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    // The settings are written last, after the work folder is gone.
    Work.remove();
    SaveSettings();
}

void TfmMain::showInPhoneFrame(const QImage& picture)
{
    fmPhone->showScreen(picture);
}

void TfmMain::setPhoneFrameVisible(bool visible)
{
    fmPhone->setVisible(visible);
}
