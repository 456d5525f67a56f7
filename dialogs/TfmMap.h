#pragma once

#include "ColourPanel.h"
#include "Controls.h"
#include "EditorHandout.h"
#include "LanguageTable.h"
#include "PixelSources.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "Skin.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <array>
#include <bitset>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;

// The skin map: every element of a skin at its true size and every colour as a
// panel, edited one by one on a copy of the skin it is given.
class TfmMap : public QDialog
{
    Q_OBJECT
public:
    // Elements go to the paint program through handout, which belongs to the skin given.
    TfmMap(const LanguageTable& lang, const ProgramSettings& settings, EditorHandout& handout,
           const Skin& skin, QWidget* parent = nullptr);

    static constexpr int ClientWidth = 713;
    static constexpr int ClientHeight = 561;

    // Shows what the paint program saved and the skin has not taken yet, then the map
    // until it closes. After OK it gives the skin as the map leaves it, and the paint
    // program's pictures in it count as taken from their files; after Cancel it gives
    // nothing, and those pictures stay to be shown and asked about.
    std::optional<Skin> run();
    // The skin as OK leaves it: every element and colour as the map shows it now.
    Skin editedSkin() const;
    QImage picture(SkinElementId id) const;
    SkinColour colour(SkinColourId id) const;

    // The folder the open and save dialogs start in, where the folder of a chosen file is kept.
    void setPictureFolder(QString* folder);

    // Marks one colour as the one to look at (its label highlighted, its panel
    // focused), as the readability table asks for it.
    void selectColour(SkinColourId id);
    std::optional<SkinColourId> selectedColour() const { return m_selectedColour; }
    // Opens the colour's dialog once the map shows, as a click on its panel would.
    void chooseColourWhenShown(SkinColourId id);
    // The same for one element (its image focused), as the preview asks for it.
    void selectElement(SkinElementId id);
    std::optional<SkinElementId> selectedElement() const { return m_selectedElement; }

    // Greys the labels of the elements and colours no screen shows, and says why.
    void markUnshown(const std::bitset<SkinElementCount>& elements,
                     const std::bitset<SkinColourCount>& colours);
    bool isMarkedUnshown(SkinElementId id) const;
    bool isMarkedUnshown(SkinColourId id) const;

    // A control by its name: "btOK", "gbImages", "pmLoad", and for each element and
    // colour of the strip's layout "im" or "la" and the element's name ("imBgCont"),
    // "p" or "la" and the colour's ("pFontCont"). Throws std::invalid_argument when
    // there is none of that type.
    template <class T> T* control(QAnyStringView name) const { return findControl<T>(*this, name); }

    // The image the element menu was opened on; the menu commands work on it.
    ImageControl* popupComponent() const { return m_popupComponent; }
    void setPopupComponent(ImageControl* image) { m_popupComponent = image; }

    // Makes the dialog no larger than the area less the window frame, the sheet
    // scrolling inside it; full size where it fits.
    void fitInto(const QRect& area, const QMargins& frame);
    void setVisible(bool visible) override;

    // Handlers; each may throw, the connections report failures.
    void pmLoadClick();
    // Loads a picture file into an element, with the size check of pmLoadClick;
    // also the road of a picture dropped on the element.
    void loadElementPicture(SkinElementId id, const QString& path);
    // The element whose image lies at pos (in the dialog's coordinates).
    std::optional<SkinElementId> elementAt(const QPoint& pos) const;
    void pmSaveClick();
    void SaveDialogTypeChange(FileDialog& dialog);
    void pmOpenWithClick();
    void pClick(ColourPanel* panel);
    void btOKClick();
    void btCancelClick();

    // Elements whose file came back in a wrong size, told when the map is next active.
    const QSet<SkinElementId>& pendingSizeMessages() const { return m_pendingSize; }

signals:
    // An element or colour took the focus; SourceKind::None when none has it now.
    void entryFocused(Source entry);

protected:
    bool event(QEvent* event) override;
    // The keyboard on the images and panels: focus shown, menu and colour dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct MenuRow;
    static const MenuRow MenuItems[];
    static const ControlRow<TfmMap> Controls[];

    ImageControl* image(SkinElementId id) const { return m_images[std::size_t(id)]; }
    QLabel* elementLabel(SkinElementId id) const { return m_elementLabels[std::size_t(id)]; }
    ColourPanel* panel(SkinColourId id) const { return m_panels[std::size_t(id)]; }
    QLabel* colourLabel(SkinColourId id) const { return m_colourLabels[std::size_t(id)]; }

    // Shows what the paint program saved and the skin has not taken yet; while the
    // map is open, its saves are shown at once.
    void showEditorChanges();
    void takeFromEditor(SkinElementId id);
    void showSizeMessages();
    void sizeMessage(SkinElementId id, const QString& path, QSize size);
    void createImages();
    void layOutPictures();
    void createColours();
    void showSkin(const Skin& skin);
    void connectButtons();
    void setKeyboardOrder();
    void showFocus(QWidget* control, bool focused);
    void paintLabel(QLabel* label, bool highlighted);
    Source entryOf(const QWidget* control) const;
    void createMenu(bool offerEditor);
    void setTexts();
    void placeLabels(const QFont& font);
    void fitLabels();
    bool labelsClear() const;
    void showElementMenu(ImageControl* image, const QPoint& pos);
    void markChanged();
    SkinElementId popupElement() const;

    // Holds every control at its place; it scrolls when the screen is smaller than it.
    QWidget* Sheet = nullptr;
    QGroupBox* gbImages = nullptr;
    QGroupBox* gbColors = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QMenu* pmElement = nullptr;
    QAction* pmLoad = nullptr;
    QAction* pmSave = nullptr;
    QAction* pmOpenWith = nullptr;
    FileDialog OpenDialog;
    FileDialog SaveDialog;

    const LanguageTable& m_lang;
    EditorHandout& m_handout;
    // The paint program's pictures the map shows, by element: after OK the skin has
    // taken them; after Cancel they stay to be taken.
    QHash<SkinElementId, QImage> m_fromEditor;
    QSet<SkinElementId> m_pendingSize;
    std::map<SkinElementId, QSize> m_editorSizes; // the wrong size each came back in
    QString m_editorPath;
    ImageControl* m_popupComponent = nullptr;
    QScrollArea* m_scroll = nullptr;
    std::optional<SkinColourId> m_selectedColour;
    std::optional<SkinElementId> m_selectedElement;
    QSet<QLabel*> m_unshown;
    std::array<ImageControl*, SkinElementCount> m_images{};
    std::array<QLabel*, SkinElementCount> m_elementLabels{};
    std::array<ColourPanel*, SkinColourCount> m_panels{};
    std::array<QLabel*, SkinColourCount> m_colourLabels{};
};
