#pragma once

#include "Controls.h"
#include "LanguageTable.h"
#include "ProgramPlaces.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "ScreenSet.h"
#include "ScreenTemplates.h"
#include "ShownSources.h"
#include "Skin.h"
#include "SkinSession.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QSlider>
#include <functional>
#include <memory>
#include <optional>

enum class PhotoStyle;
class QAction;
class QMenu;
class TfmCheck;
class QSessionManager;
class TfmPhone;
class TfmSheet;
class SourceOverlay;

// The main window: shows the skin document, owns the screens, the settings and
// the language table for the whole run, and routes every command.
class TfmMain : public QMainWindow
{
    Q_OBJECT
public:
    // A portable copy in programFolder.
    explicit TfmMain(const QString& programFolder, QWidget* parent = nullptr);
    explicit TfmMain(const ProgramPlaces& places, QWidget* parent = nullptr);
    ~TfmMain() override;

    // The outer height of the window (caption and menu included).
    int outerHeight() const { return m_outerHeight; }
    void setOuterHeight(int height);
    bool hasSkin() const { return m_hasSkin; }
    // The skin being edited, its undo steps, its file and its hand-outs.
    SkinSession& session() { return m_session; }
    const Skin& skin() const { return m_session.skin(); }

    void EnterSkinState(const QString& title);
    // Back to the start picture without a skin: only the undo of the first skin goes there.
    void LeaveSkinState();
    void ApplyLanguage();
    void LoadSettings();
    void SaveSettings();

    // Opens the skin named on the command line (arguments after the program name),
    // if any; reports a failure like a menu command.
    void openStartArguments(const QStringList& arguments);
    // Opens a recent skin, or drops it from the list with a message when it is gone.
    void mmRecentClick(const QString& path);

    // Commands and events; each may throw, the connections report failures.
    void mmNewClick();
    void mmNewDarkFromPictureClick();
    void mmNewLightFromPictureClick();
    // The road of every new skin: the strip becomes the skin, shown untitled.
    void startNewSkin(const QImage& strip);
    void mmOpenClick();
    void mmSaveClick();
    // Opens a named skin file, read by its extension; the road of every open that
    // does not go through the open dialog.
    void openSkinFile(const QString& path);
    // The skin save; true when the skin was written.
    bool saveSkin();
    // While the skin has unsaved changes, asks whether to save them first. True when
    // the caller may go on: after a successful save or Discard; false on Cancel or
    // a save that did not happen.
    bool askSaveChanges();
    // The questions before the program ends; false keeps it running.
    bool mayEndProgram();
    // When element files came back changed from the paint program and the skin has
    // not taken them, asks whether to take them before they go (at the end, or when
    // another skin comes). False on Cancel.
    bool askAboutEditorChanges();
    bool askAboutOtherEditorChanges();
    // The session is ending: asks like a quit when it may; false asks to cancel the end.
    bool sessionEnding(bool mayInteract);
    void SaveDialogTypeChange(FileDialog& dialog);
    void mmSaveScreenClick();
    void mmExitClick();
    void mmMapClick();
    void mmLoadScrContClick();
    void mmAdjustClick();
    void mmAllScreensClick();
    void mmCheckClick();
    // The zoom window from the keyboard, at 200 % or 300 %.
    void mmZoom200Click();
    void mmZoom300Click();
    // Opens the skin map with one colour selected (a readability row's).
    void showColourInMap(SkinColourId id);
    void mmProgramSetClick();
    void mmAboutClick();
    void mmAboutQtClick();
    void RadioGroupClick();
    void rgKolClick();
    void ImageClick();
    void showZoom(int percent);
    void tbFocusChange();
    void RenderScreens();
    // Shows a skin that is not (yet) the document's, such as a dialog's live setting.
    void RenderScreens(const Skin& shown);

    // Puts a copy of the shown screen into the phone frame window.
    void showInPhoneFrame(const QImage& picture);
    // Shows or hides the phone frame window.
    void setPhoneFrameVisible(bool visible);

    // The paint program the skin map starts: EditorPath, or when that is empty the
    // default, looked for the first time it is asked for in this run.
    QString editorPath();
    // The default paint program, looked for once, when first asked for.
    const QString& defaultEditor();

    // What tests and tools read or set; the state itself stays with the window.
    ProgramSettings& settings() { return m_settings; }
    const LanguageTable& lang() const { return m_lang; }
    const ScreenSet& screens() const { return m_screens; }
    const TemplateSource& templates() const { return m_templates; }
    void setTemplates(TemplateSource source)
    {
        m_templates = std::move(source);
        m_shownSources.setTemplates(m_templates);
    }
    // What the preview shows and what paints it, and the outline over the preview.
    const ShownSources& shownSources() const { return m_shownSources; }
    SourceOverlay* imageOverlay() const { return m_imageOverlay; }
    SourceOverlay* phoneOverlay() const { return m_phoneOverlay; }
    SourceOverlay* sheetOverlay() const { return m_sheetOverlay; }
    // The zoom window's, while one is open.
    SourceOverlay* zoomOverlay() const { return m_zoomOverlay; }
    // Opens the skin map at what paints a preview pixel: an element focused, or a
    // colour with its colour dialog; a fixed mark or the template opens nothing.
    void goToSource(const Source& source);
    FileDialog& openDialog() { return OpenDialog; }
    const FileDialog& openDialog() const { return OpenDialog; }
    FileDialog& saveDialog() { return SaveDialog; }
    const FileDialog& saveDialog() const { return SaveDialog; }
    FileDialog& screenDialog() { return m_screenDialog; }
    const FileDialog& screenDialog() const { return m_screenDialog; }
    // Where the window goes without a stored place: the centre of the screen.
    QPoint centredPlace() const { return {m_centredX, m_centredY}; }
    TfmPhone* phoneFrame() const { return fmPhone.get(); }
    // The "All screens" and readability windows; null until first shown.
    TfmSheet* sheetWindow() const { return fmSheet.get(); }
    TfmCheck* checkWindow() const { return fmCheck.get(); }
    // A control or menu entry by its fixed name in the tables below ("rgKol",
    // "mmSave"); throws std::invalid_argument when there is none of that type.
    template <class T> T* control(const char* name) const
    {
        T* found = qobject_cast<T*>(namedControl(name));
        if (!found) noControl(name);
        return found;
    }

    static constexpr int DesignedClientWidth = 353;
    static constexpr int DesignedClientHeight = 283;
    static constexpr int ShortHeight = 272;
    static constexpr int TallHeight = 328;
    // Caption and borders of the classic tool window, above and around the client area.
    static constexpr int NonClientHeight = 45;

protected:
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Shared state (read and written by the dialogs through the handlers).
    ProgramPlaces m_places;
    // Found when first needed: looking may start the desktop's own programs.
    std::optional<QString> m_defaultEditorPath;
    int m_centredX = 0;
    int m_centredY = 0;
    ProgramSettings m_settings;
    QStringList m_recentAtStart; // the recent skins as set.ini held them at start
    LanguageTable m_lang;
    QImage m_startPicture; // shown while there is no skin
    ScreenSet m_screens;
    TemplateSource m_templates = keptResourceTemplate; // tests give their own pictures
    // Outlives the windows that show screens: their outlines ask it.
    ShownSources m_shownSources;
    FileDialog OpenDialog;
    FileDialog SaveDialog;
    FileDialog m_screenDialog; // Save screen's, a picture of the shown screen
    // The phone frame window, created hidden right after this window; it keeps a
    // reference to m_settings, so it is declared after it.
    std::unique_ptr<TfmPhone> fmPhone;
    // The "All screens" and readability windows, made on first use.
    std::unique_ptr<TfmSheet> fmSheet;
    std::unique_ptr<TfmCheck> fmCheck;
    FileDialog PhotoDialog; // the photo a new skin is made from

    // Controls.
    RadioGroup* RadioGroup_ = nullptr; // the screen radio group ("RadioGroup")
    RadioGroup* rgKol = nullptr;
    BevelPanel* Panel = nullptr;
    ImageControl* Image = nullptr;
    QGroupBox* gbFocus = nullptr;
    QSlider* tbFocus = nullptr;
    QMenu* mmFile = nullptr;
    QMenu* mmEdit = nullptr;
    QMenu* mmSet = nullptr;
    QMenu* mmHelp = nullptr;
    QAction* mmNew = nullptr;
    QMenu* mmFromPicture = nullptr; // "New from picture": a dark or a light skin
    QAction* mmNewDarkFromPicture = nullptr;
    QAction* mmNewLightFromPicture = nullptr;
    QAction* mmOpen = nullptr;
    QAction* mmSave = nullptr;
    QAction* mmSaveScreen = nullptr;
    QAction* mmExit = nullptr;
    QMenu* mmRecent = nullptr; // "Recent skins", after mmOpen
    QAction* mmMap = nullptr;
    QAction* mmLoadScrCont = nullptr;
    QAction* mmAdjust = nullptr;
    QAction* mmAllScreens = nullptr;
    QAction* mmCheck = nullptr;
    QAction* mmZoom200 = nullptr;
    QAction* mmZoom300 = nullptr;
    QAction* mmUndo = nullptr;
    QAction* mmRedo = nullptr;
    QAction* mmProgramSet = nullptr;
    QAction* mmAbout = nullptr;
    QAction* mmAboutQt = nullptr;

    QObject* namedControl(const char* name) const;
    [[noreturn]] static void noControl(const char* name);

    // Brings the open "All screens" and readability windows up to date.
    void refreshOverviews();
    void refreshOverviews(const Skin& shown);
    struct LoadedStrip
    {
        QImage strip;
        QString path; // the file it came from; empty for a new skin
    };
    // Reads a skin file as the given kind (may throw); every open, whatever asked
    // for it (the menu, the command line, a drop, the recent list), reads here.
    LoadedStrip readSkin(const QString& path, SkinFileKind kind);
    // Asks about unsaved changes, then takes the strip that fetch gives (nothing:
    // the user cancelled) as the new skin.
    void replaceSkin(const std::function<std::optional<LoadedStrip>()>& fetch);
    void newFromPicture(PhotoStyle style);
    void FormCreate();
    void FormActivate();
    void FormClose();
    // Shows the document's skin, or the start picture when it has none.
    void showSessionSkin();
    void showTitle();
    // The skin map, with one element or colour selected or none; chooseColour opens
    // the selected colour's dialog at once.
    void showMap(std::optional<Source> selected, bool chooseColour = false);
    // The outlines over the main preview and the phone frame, and over a window
    // that shows screens when it is made.
    void createSourceOverlays();
    SourceOverlay* overlaySheet(TfmSheet* sheet);
    void commitData(QSessionManager& manager);
    void createControls();
    // Lays the controls out around the size the preview takes on the display.
    void fitToPreviewPixels();
    // Where the window goes when asked for at wanted: all of it on one screen.
    QPoint placeOnScreen(QPoint wanted) const;
    // The window's inside at its tallest, with the preview that much larger.
    QSize tallestSize(const QSize& previewGrowth) const;
    void createMenus();
    void mmUndoClick();
    void mmRedoClick();
    void rememberSkin(const QString& path);
    void fillRecentMenu();
    void showStartPicture();

    // One row of the menu table: a menu (in the menu bar or in another menu), a
    // command, or a separator (no member at all).
    struct MenuRow
    {
        QMenu* TfmMain::*menuMember = nullptr;      // a menu: made into this member
        QAction* TfmMain::*commandMember = nullptr; // a command: made into this member
        QMenu* TfmMain::*parentMember = nullptr;    // the menu it is in; none: the menu bar
        const char* name = nullptr;
        int captionRow = NoCaption;
        const char* shortcuts = nullptr; // several are separated by "; "
        void (TfmMain::*handler)() = nullptr;

        static constexpr MenuRow menu(QMenu* TfmMain::*member, QMenu* TfmMain::*parent,
                                      const char* name, int captionRow)
        {
            return {member, nullptr, parent, name, captionRow};
        }
        static constexpr MenuRow command(QAction* TfmMain::*member, QMenu* TfmMain::*parent,
                                         const char* name, int captionRow, const char* shortcuts,
                                         void (TfmMain::*handler)())
        {
            return {nullptr, member, parent, name, captionRow, shortcuts, handler};
        }
        static constexpr MenuRow separator(QMenu* TfmMain::*parent)
        {
            return {nullptr, nullptr, parent};
        }
    };
    // The window's controls and menus, in the order they are made; ApplyLanguage
    // captions them from the same tables.
    static const ControlRow<TfmMain> Controls[];
    static std::span<const ControlRow<TfmMain>> controlRows();
    static const MenuRow Menus[];

    QWidget* m_client = nullptr; // the area below the menu bar, holding the controls
    SkinSession m_session;
    SourceOverlay* m_imageOverlay = nullptr;
    SourceOverlay* m_phoneOverlay = nullptr;
    SourceOverlay* m_sheetOverlay = nullptr;
    SourceOverlay* m_zoomOverlay = nullptr;
    bool m_hasSkin = false;
    bool m_closed = false;
    bool m_endAgreed = false; // the session end was agreed to; a quit then asks nothing
    int m_outerHeight = 0;
    QSize m_previewGrowth{0, 0}; // the preview's size on the display less its designed size
};
