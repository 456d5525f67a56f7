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

// The skin map: every element at its true size and every colour as a panel,
// edited one by one on copies. The caller reads the copies back after OK.
class TfmMap : public QDialog
{
    Q_OBJECT
public:
    // Elements go to the paint program through handout, which belongs to the skin shown.
    TfmMap(const LanguageTable& lang, const ProgramSettings& settings, EditorHandout& handout,
           QWidget* parent = nullptr);

    static constexpr int ClientWidth = 713;
    static constexpr int ClientHeight = 561;

    // True only after OK; read once the dialog has closed.
    bool Confirmed = false;

    // The working copies, passed in and out by element and colour name.
    void setPicture(SkinElementId id, const QImage& picture);
    QImage picture(SkinElementId id) const;
    void setColour(SkinColourId id, SkinColour colour);
    SkinColour colour(SkinColourId id) const;

    // Marks one colour as the one to look at (its label highlighted, its panel
    // focused), as the readability table asks for it.
    void selectColour(SkinColourId id);
    std::optional<SkinColourId> selectedColour() const { return m_selectedColour; }
    // The same for one element (its image focused), as the preview asks for it.
    void selectElement(SkinElementId id);
    std::optional<SkinElementId> selectedElement() const { return m_selectedElement; }

    // Greys the labels of the elements and colours no screen shows, and says why.
    void markUnshown(const std::bitset<SkinElementCount>& elements,
                     const std::bitset<SkinColourCount>& colours);
    bool isMarkedUnshown(QLabel* label) const { return m_unshown.contains(label); }

    ImageControl* image(SkinElementId id) const { return m_images[std::size_t(id)]; }
    QLabel* elementLabel(SkinElementId id) const { return m_elementLabels[std::size_t(id)]; }
    ColourPanel* panel(SkinColourId id) const { return m_panels[std::size_t(id)]; }
    QLabel* colourLabel(SkinColourId id) const { return m_colourLabels[std::size_t(id)]; }

    // The image the element menu was opened on; the menu commands work on it.
    ImageControl* popupComponent() const { return m_popupComponent; }
    void setPopupComponent(ImageControl* image) { m_popupComponent = image; }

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

    // Shows what the paint program saved and the skin has not taken yet; while the
    // map is open, its saves are shown at once.
    void showEditorChanges();
    // The paint program's pictures the map shows, by element: after OK the skin has
    // taken them; after Cancel they stay to be taken.
    const QHash<SkinElementId, QImage>& picturesFromEditor() const { return m_fromEditor; }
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
    void takeFromEditor(SkinElementId id);
    void showSizeMessages();
    void sizeMessage(SkinElementId id, const QString& path, QSize size);
    void createImages();
    void layOutPictures();
    void createColours();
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

    const LanguageTable& m_lang;
    EditorHandout& m_handout;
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
