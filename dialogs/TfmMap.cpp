#include "TfmMap.h"

#include "Captions.h"
#include "CommandGuard.h"
#include "FileError.h"
#include "FileNames.h"
#include "LangRows.h"
#include "PictureIO.h"
#include "Processes.h"
#include "SkinFileDialogs.h"
#include "StripLayout.h"
#include "System.h"
#include "WindowSystem.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr int PanelWidth = 33;
constexpr int PanelHeight = 17;
constexpr int ColourLabelGap = 7;

// Element images inside gbImages; sizes and label rows come from the strip layout.
struct ImageRow
{
    SkinElementId id;
    int labelLeft, imageLeft, imageTop;
};
// clang-format off
constexpr ImageRow ImageRows[SkinElementCount] = {
    {SkinElementId::Bottom,   8,   168, 24},
    {SkinElementId::UIN,      8,   168, 52},
    {SkinElementId::TopCont,  8,   168, 80},
    {SkinElementId::BgCont,   8,   168, 112},
    {SkinElementId::SelCont1, 8,   168, 276},
    {SkinElementId::SelCont2, 8,   168, 304},
    {SkinElementId::Ind,      8,   168, 332},
    {SkinElementId::TopSet,   360, 512, 24},
    {SkinElementId::BgSet,    360, 512, 56},
    {SkinElementId::SelSet,   360, 512, 104},
    {SkinElementId::TopChat,  360, 512, 152},
    {SkinElementId::BgChat,   360, 512, 184},
    {SkinElementId::SelAcc,   360, 512, 324},
};
// clang-format on

// Colour panels inside gbColors, in the dialog's own order (outgoing before
// incoming, unlike the skin); label rows come from the strip layout.
struct PanelRow
{
    SkinColourId id;
    int left, top;
    bool labelRightAligned;
};
// clang-format off
constexpr PanelRow PanelRows[SkinColourCount] = {
    {SkinColourId::FontOutMes,  184, 24,  false},
    {SkinColourId::FontInMes,   184, 48,  false},
    {SkinColourId::FontStatMes, 184, 72,  false},
    {SkinColourId::BgMenu,      184, 96,  false},
    {SkinColourId::SelMenu,     184, 120, false},
    {SkinColourId::FontCont,    416, 24,  false},
    {SkinColourId::FontGroup,   416, 48,  false},
    {SkinColourId::FontBottom,  416, 72,  false},
    {SkinColourId::FontMenu,    416, 96,  false},
    {SkinColourId::FontSet,     416, 120, false},
    {SkinColourId::FontClock,   656, 24,  false},
    {SkinColourId::FontAcc,     656, 56,  false},
    {SkinColourId::FontNickUIN, 656, 86,  true},
    {SkinColourId::FontInd,     656, 118, true},
};
// clang-format on

// The element's name in the strip's layout: its control names and saved file.
QString elementKey(SkinElementId id)
{
    return QString::fromLatin1(elementPlace(id).name);
}

} // namespace

// The element images and colour panels go into the two group boxes from the tables
// above.
// clang-format off
const ControlRow<TfmMap> TfmMap::Controls[] = {
    controlRow<&TfmMap::gbImages, &TfmMap::Sheet>("gbImages", {8, 8, 697, 361}, Row::SkinElements),
    controlRow<&TfmMap::gbColors, &TfmMap::Sheet>("gbColors", {8, 376, 697, 145}, Row::SkinColours),
    controlRow<&TfmMap::btOK, &TfmMap::Sheet>("btOK", {536, 528, 75, 25}, Row::OK),
    controlRow<&TfmMap::btCancel, &TfmMap::Sheet>("btCancel", {624, 528, 75, 25}, Row::Cancel),
};
// clang-format on

// The element menu's items.
struct TfmMap::MenuRow
{
    QAction* TfmMap::*item;
    const char* name;
    int captionRow;
    void (TfmMap::*click)();
};
// clang-format off
const TfmMap::MenuRow TfmMap::MenuItems[] = {
    {&TfmMap::pmLoad,     "pmLoad",     Row::Load,         &TfmMap::pmLoadClick},
    {&TfmMap::pmSave,     "pmSave",     Row::Save,         &TfmMap::pmSaveClick},
    {&TfmMap::pmOpenWith, "pmOpenWith", Row::OpenInEditor, &TfmMap::pmOpenWithClick},
};
// clang-format on

TfmMap::TfmMap(const LanguageTable& lang, const ProgramSettings& settings, EditorHandout& handout,
               const Skin& skin, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_lang(lang), m_handout(handout), m_editorPath(settings.EditorPath)
{
    setObjectName(QStringLiteral("fmMap"));
    setFixedSize(ClientWidth, ClientHeight);
    // The controls sit on a sheet of the dialog's size; on a screen too small for it the
    // dialog shrinks and the sheet scrolls (fitInto).
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the keyboard goes to the controls, as without it
    m_scroll->setGeometry(0, 0, ClientWidth, ClientHeight);
    Sheet = new QWidget;
    Sheet->setObjectName(QStringLiteral("Sheet"));
    Sheet->setFixedSize(ClientWidth, ClientHeight);
    m_scroll->setWidget(Sheet);
    createControls<TfmMap>(*this, Controls);
    createImages();
    createColours();
    connectButtons();
    setKeyboardOrder();
    createMenu(settings.CheckEditor);

    OpenDialog.kind = FileDialog::Open;
    SaveDialog.kind = FileDialog::Save;
    SaveDialog.overwritePrompt = true;
    chooseFirstKind(SaveDialog, KindDialog::SavePicture);
    SaveDialog.onTypeChange = [this](FileDialog& d) { SaveDialogTypeChange(d); };

    setTexts();
    layOutPictures();

    connect(&m_handout, &EditorHandout::saved, this,
            [this](SkinElementId id) { runCommand(this, [&] { takeFromEditor(id); }); });
    setAcceptDrops(true);
    showSkin(skin);
}

std::optional<Skin> TfmMap::run()
{
    showEditorChanges();
    if (exec() != QDialog::Accepted) return std::nullopt;
    const Skin after = editedSkin();
    for (auto it = m_fromEditor.begin(); it != m_fromEditor.end(); ++it)
        if (after.element(it.key()) == it.value().convertToFormat(QImage::Format_RGB888))
            m_handout.take(it.key(), it.value());
    return after;
}

Skin TfmMap::editedSkin() const
{
    Skin skin;
    for (const ImageRow& row : ImageRows)
        skin.element(row.id) = picture(row.id).convertToFormat(QImage::Format_RGB888);
    for (const PanelRow& row : PanelRows)
        skin.colour(row.id) = colour(row.id);
    return skin;
}

void TfmMap::setPictureFolder(QString* folder)
{
    OpenDialog.lastFolder = folder;
    SaveDialog.lastFolder = folder;
}

void TfmMap::showEditorChanges()
{
    for (SkinElementId id : m_handout.elements())
        takeFromEditor(id);
}

// A picture of the right size comes in as if loaded; a wrong size is told only
// once the user is back in the map, not while they paint.
void TfmMap::takeFromEditor(SkinElementId id)
{
    const EditorHandout::Reading reading = m_handout.read(id);
    if (reading.state == EditorHandout::State::WrongSize) {
        m_pendingSize.insert(id);
        m_editorSizes[id] = reading.size;
        if (isActiveWindow()) showSizeMessages();
        return;
    }
    if (reading.state != EditorHandout::State::Changed) return;
    m_pendingSize.remove(id);
    // Shown, not taken: only OK takes it into the skin.
    if (m_fromEditor.value(id) == reading.picture) return;
    m_fromEditor.insert(id, reading.picture);
    image(id)->setPicture(reading.picture);
    markChanged();
}

bool TfmMap::event(QEvent* event)
{
    const bool done = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && !m_pendingSize.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { showSizeMessages(); }, Qt::QueuedConnection);
    return done;
}

void TfmMap::showSizeMessages()
{
    const QSet<SkinElementId> pending = std::exchange(m_pendingSize, {});
    for (const ImageRow& row : ImageRows)
        if (pending.contains(row.id))
            sizeMessage(row.id, m_handout.pathOf(row.id), m_editorSizes[row.id]);
}

// The element by its caption in the map, on one line and without the size it
// already shows in brackets, which the first sentence gives.
void TfmMap::sizeMessage(SkinElementId id, const QString& path, QSize size)
{
    const ElementPlace& element = elementPlace(id);
    const QString caption = elementCaption(m_lang, id);
    // One pass, so a file name holding "%3" is never filled in again.
    const QString which = m_lang.row(Row::ElementPictureSize)
                              .arg(caption, shownName(QDir::toNativeSeparators(path)),
                                   QString::number(size.width()), QString::number(size.height()));
    prompts().message(this, m_lang.row(Row::Error),
                      m_lang.row(Row::ElementSizeMismatch) +
                          QStringLiteral(" (%1x%2)").arg(element.width).arg(element.height) +
                          QLatin1Char('\n') + which,
                      MessageIcon::Error);
}

void TfmMap::createImages()
{
    for (const ImageRow& row : ImageRows) {
        auto* im = new ImageControl(gbImages);
        im->setObjectName(QStringLiteral("im") + elementKey(row.id));
        connect(im, &ImageControl::blockChanged, this, &TfmMap::layOutPictures);
        im->setCursor(Qt::PointingHandCursor);
        im->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(im, &QWidget::customContextMenuRequested, this,
                [this, im](const QPoint& pos) { showElementMenu(im, pos); });
        m_images[std::size_t(row.id)] = im;

        auto* la = new QLabel(gbImages);
        la->setObjectName(QStringLiteral("la") + elementKey(row.id));
        m_elementLabels[std::size_t(row.id)] = la;
    }
}

// The elements take the size their pixels take on the display; each column grows or
// shrinks by its widest element's difference, and each element moves down by the
// differences of those above it in its column. The right column, the colours below
// and the buttons follow.
void TfmMap::layOutPictures()
{
    const int rightColumn = ImageRows[SkinElementCount - 1].imageLeft;
    // The left and the right column's; a column may also shrink.
    constexpr int Unset = std::numeric_limits<int>::min();
    QSize growth[2] = {QSize(Unset, 0), QSize(Unset, 0)};
    for (const ImageRow& row : ImageRows) {
        const ElementPlace& element = elementPlace(row.id);
        const QSize extra = image(row.id)->shownSize(QSize(element.width, element.height)) -
                            QSize(element.width, element.height);
        QSize& column = growth[row.imageLeft == rightColumn ? 1 : 0];
        column.setWidth(qMax(column.width(), extra.width()));
        column.rheight() += extra.height();
    }
    int down[2] = {0, 0};
    for (const ImageRow& row : ImageRows) {
        const ElementPlace& element = elementPlace(row.id);
        const int column = row.imageLeft == rightColumn ? 1 : 0;
        const int left = row.imageLeft + (column == 1 ? growth[0].width() : 0);
        ImageControl* im = image(row.id);
        const QSize size = im->shownSize(QSize(element.width, element.height));
        im->setGeometry(left, row.imageTop + down[column], size.width(), size.height());
        down[column] += size.height() - element.height;
    }
    const QSize by(growth[0].width() + growth[1].width(),
                   qMax(growth[0].height(), growth[1].height()));
    for (const ControlRow<TfmMap>& row : Controls) {
        const bool images = row.control(*this) == gbImages;
        const bool colours = row.control(*this) == gbColors;
        place(row.control(*this),
              followed(row.place, images || colours ? Follow::Stretch : Follow::Move,
                       images ? Follow::Stretch : Follow::Move, by));
    }
    Sheet->setFixedSize(QSize(ClientWidth, ClientHeight) + by);
    fitLabels();
    if (isVisible()) {
        fitInto(freeAreaOf(this), windowFrame(this));
        placeWindow(this, parentWidget(), size());
    } else {
        setFixedSize(Sheet->size());
        m_scroll->resize(Sheet->size());
    }
}

void TfmMap::createColours()
{
    for (const PanelRow& row : PanelRows) {
        const QString name = QString::fromLatin1(colourPlace(row.id).name);
        auto* p = new ColourPanel(gbColors);
        p->setObjectName(QStringLiteral("p") + name);
        p->setGeometry(row.left, row.top, PanelWidth, PanelHeight);
        connect(p, &ColourPanel::clicked, this,
                [this, p] { runCommand(this, [&] { pClick(p); }); });
        m_panels[std::size_t(row.id)] = p;

        auto* la = new QLabel(gbColors);
        la->setObjectName(QStringLiteral("la") + name);
        la->setAlignment(row.labelRightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::AlignLeft | Qt::AlignVCenter);
        m_colourLabels[std::size_t(row.id)] = la;
    }
}

void TfmMap::connectButtons()
{
    btOK->setEnabled(false);
    connect(btOK, &QPushButton::clicked, this, guarded(this, &TfmMap::btOKClick));
    connect(btCancel, &QPushButton::clicked, this, guarded(this, &TfmMap::btCancelClick));
}

// Every element and colour takes the focus, in reading order: the elements' left
// column, then their right one, then the colours column by column, then the buttons.
void TfmMap::setKeyboardOrder()
{
    QList<QWidget*> order;
    for (const ImageRow& row : ImageRows)
        order << image(row.id);
    for (const PanelRow& row : PanelRows)
        order << panel(row.id);
    for (QWidget* control : std::as_const(order)) {
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
    }
    order << btOK << btCancel;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// The focus shows on the label beside the image or panel (the pictures stay 1:1).
void TfmMap::showFocus(QWidget* control, bool focused)
{
    QLabel* label = nullptr;
    bool selected = false;
    for (const ImageRow& row : ImageRows)
        if (image(row.id) == control) {
            label = elementLabel(row.id);
            selected = row.id == m_selectedElement;
        }
    for (const PanelRow& row : PanelRows)
        if (panel(row.id) == control) {
            label = colourLabel(row.id);
            selected = row.id == m_selectedColour;
        }
    if (!label || selected) return;
    paintLabel(label, focused);
    if (focused) m_scroll->ensureWidgetVisible(control);
}

// A highlighted label in the selection's colours; otherwise as usual, or greyed
// when no screen shows what it names.
void TfmMap::paintLabel(QLabel* label, bool highlighted)
{
    QPalette pal;
    if (highlighted) {
        pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
    } else if (m_unshown.contains(label)) {
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Disabled, QPalette::WindowText));
    }
    label->setPalette(pal);
    label->setAutoFillBackground(highlighted);
}

Source TfmMap::entryOf(const QWidget* control) const
{
    for (const ImageRow& row : ImageRows)
        if (image(row.id) == control) return {SourceKind::Element, std::uint8_t(row.id)};
    for (const PanelRow& row : PanelRows)
        if (panel(row.id) == control) return {SourceKind::Colour, std::uint8_t(row.id)};
    return {};
}

bool TfmMap::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        showFocus(control, in);
        // The entry stays pointed at while a menu or the colour dialog is open over it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (in)
            emit entryFocused(entryOf(control));
        else if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            emit entryFocused(Source{});
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (auto* p = qobject_cast<ColourPanel*>(control)) {
        const int k = key->key();
        if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        runCommand(this, [&] { pClick(p); });
        return true;
    }
    auto* im = qobject_cast<ImageControl*>(control);
    const bool menuKey = key->key() == Qt::Key_Menu ||
                         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (!im || !menuKey) return false;
    showElementMenu(im, im->rect().center());
    return true;
}

void TfmMap::createMenu(bool offerEditor)
{
    pmElement = new QMenu(this);
    pmElement->setObjectName(QStringLiteral("pmElement"));
    for (const MenuRow& row : MenuItems) {
        QAction* item = pmElement->addAction(QString());
        item->setObjectName(QLatin1String(row.name));
        connect(item, &QAction::triggered, this, guarded(this, row.click));
        this->*row.item = item;
    }
    pmOpenWith->setVisible(offerEditor);
}

void TfmMap::setTexts()
{
    applyCaptions<TfmMap>(*this, Controls, [this](int row) { return m_lang.row(row); });
    for (const ImageRow& row : ImageRows)
        elementLabel(row.id)->setText(ExpandLineBreaks(m_lang.row(elementPlace(row.id).labelRow)));
    for (const MenuRow& row : MenuItems)
        (this->*row.item)->setText(m_lang.row(row.captionRow));
    for (const PanelRow& row : PanelRows)
        colourLabel(row.id)->setText(ExpandLineBreaks(m_lang.row(colourPlace(row.id).labelRow)));
    SaveDialog.filter = m_lang.row(Row::FilterSavePicture);
    OpenDialog.filter = m_lang.row(Row::FilterOpenPicture);
}

// Labels size themselves to their text first; their places depend on that size.
// Halves are integer halves, rounded down, so a label may sit a pixel off the middle.
void TfmMap::placeLabels(const QFont& font)
{
    for (const ImageRow& row : ImageRows) {
        QLabel* la = elementLabel(row.id);
        la->setFont(font);
        la->adjustSize();
        // A label moves with its element's column.
        const QRect im = image(row.id)->geometry();
        la->move(row.labelLeft + im.left() - row.imageLeft,
                 im.top() + im.height() / 2 - la->height() / 2);
    }
    for (const PanelRow& row : PanelRows) {
        QLabel* la = colourLabel(row.id);
        la->setFont(font);
        la->adjustSize();
        la->move(row.left - la->width() - ColourLabelGap,
                 row.top + PanelHeight / 2 - la->height() / 2);
    }
}

// The places were drawn for a small, narrow system font. With a wider one the
// texts would run into the pictures, so the labels take the largest of the
// dialog's font, then narrower and smaller cuts of it, that keeps every label
// clear of the others, of every picture and panel, and inside its group.
void TfmMap::fitLabels()
{
    const QFont base = font();
    const bool inPixels = base.pointSizeF() <= 0;
    const qreal baseSize = inPixels ? base.pixelSize() : base.pointSizeF();
    const qreal step = inPixels ? 1.0 : 0.5;
    const qreal smallest = inPixels ? 8.0 : 6.0;
    for (qreal size = baseSize; size >= smallest; size -= step) {
        for (int stretch :
             {int(QFont::Unstretched), int(QFont::SemiCondensed), int(QFont::Condensed)}) {
            QFont f = base;
            if (inPixels)
                f.setPixelSize(int(size));
            else
                f.setPointSizeF(size);
            f.setStretch(stretch);
            placeLabels(f);
            if (labelsClear()) return;
        }
    }
}

bool TfmMap::labelsClear() const
{
    constexpr int Gap = 3;
    QList<QRect> labels;
    QList<QRect> pictures;
    for (const ImageRow& row : ImageRows) {
        labels << elementLabel(row.id)->geometry();
        pictures << image(row.id)->geometry();
    }
    const qsizetype elementLabelCount = labels.size();
    for (const PanelRow& row : PanelRows) {
        labels << colourLabel(row.id)->geometry();
        pictures << panel(row.id)->geometry();
    }
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const bool inImages = i < elementLabelCount;
        const QWidget* group = inImages ? gbImages : gbColors;
        const QRect inner = group->rect().adjusted(Gap, 0, -Gap, -Gap);
        if (!inner.contains(labels[i])) return false;
        const QRect padded = labels[i].adjusted(-Gap, 0, Gap, 0);
        for (qsizetype j = 0; j < labels.size(); ++j) {
            if ((j < elementLabelCount) != inImages) continue;
            if ((j != i && labels[i].intersects(labels[j])) || padded.intersects(pictures[j]))
                return false;
        }
    }
    return true;
}

void TfmMap::showSkin(const Skin& skin)
{
    for (const ImageRow& row : ImageRows)
        image(row.id)->setPicture(skin.element(row.id));
    for (const PanelRow& row : PanelRows)
        panel(row.id)->setColour(skin.colour(row.id));
}

QImage TfmMap::picture(SkinElementId id) const
{
    return image(id)->picture();
}

SkinColour TfmMap::colour(SkinColourId id) const
{
    return panel(id)->colour();
}

void TfmMap::selectColour(SkinColourId id)
{
    m_selectedColour = id;
    paintLabel(colourLabel(id), true);
    panel(id)->setFocus();
}

void TfmMap::chooseColourWhenShown(SkinColourId id)
{
    QTimer::singleShot(0, this, [this, id] { runCommand(this, [&] { pClick(panel(id)); }); });
}

void TfmMap::selectElement(SkinElementId id)
{
    m_selectedElement = id;
    paintLabel(elementLabel(id), true);
    image(id)->setFocus();
}

void TfmMap::markUnshown(const std::bitset<SkinElementCount>& elements,
                         const std::bitset<SkinColourCount>& colours)
{
    const QString why = m_lang.row(Row::MapUnshown);
    auto mark = [&](QLabel* label, QWidget* control, bool unshown) {
        if (unshown)
            m_unshown.insert(label);
        else
            m_unshown.remove(label);
        label->setToolTip(unshown ? why : QString());
        control->setToolTip(unshown ? why : QString());
        paintLabel(label, label->autoFillBackground());
    };
    for (const ImageRow& row : ImageRows)
        mark(elementLabel(row.id), image(row.id), elements.test(std::size_t(row.id)));
    for (const PanelRow& row : PanelRows)
        mark(colourLabel(row.id), panel(row.id), colours.test(std::size_t(row.id)));
}

bool TfmMap::isMarkedUnshown(SkinElementId id) const
{
    return m_unshown.contains(elementLabel(id));
}

bool TfmMap::isMarkedUnshown(SkinColourId id) const
{
    return m_unshown.contains(colourLabel(id));
}

void TfmMap::showElementMenu(ImageControl* image, const QPoint& pos)
{
    m_popupComponent = image;
    pmElement->exec(image->mapToGlobal(pos));
}

SkinElementId TfmMap::popupElement() const
{
    for (const ImageRow& row : ImageRows)
        if (image(row.id) == m_popupComponent) return row.id;
    throw std::logic_error("the element menu was not opened on an element image");
}

// The first change enables OK and moves the focus there, so Enter confirms.
void TfmMap::markChanged()
{
    markFirstChange(btOK);
}

void TfmMap::pmLoadClick()
{
    const SkinElementId id = popupElement();
    OpenDialog.fileName.clear();
    if (!OpenDialog.execute(this)) return;
    loadElementPicture(id, OpenDialog.fileName);
}

void TfmMap::loadElementPicture(SkinElementId id, const QString& path)
{
    const ElementPlace& element = elementPlace(id);
    QImage loaded;
    try {
        loaded = readPicture(path, pictureKindOf(path), QSize(element.width, element.height));
    } catch (const PictureSizeError& e) {
        sizeMessage(id, path, e.size());
        return;
    }
    image(id)->setPicture(loaded);
    markChanged();
}

// The format follows the chosen type alone, whatever extension the name carries.
void TfmMap::pmSaveClick()
{
    const SkinElementId id = popupElement();
    SaveDialog.fileName = elementKey(id);
    if (!SaveDialog.execute(this)) return;
    const SkinFileKindRow& kind =
        kindOfTypeOrFirst(KindDialog::SavePicture, SaveDialog.filterIndex);
    writePicture(image(id)->picture(), SaveDialog.fileName, *kind.picture);
}

void TfmMap::SaveDialogTypeChange(FileDialog& dialog)
{
    followChosenKind(dialog, KindDialog::SavePicture);
}

// The editor gets the file as one argument and no shell ever sees the path, so
// spaces or quotes in either name cannot change what runs. The file stays in the
// work folder whether the editor starts or not.
void TfmMap::pmOpenWithClick()
{
    // Without a paint program the desktop's opener could start this editor again.
    if (m_editorPath.isEmpty())
        throw std::runtime_error(
            m_lang.row(Row::NoPaintProgram)
                .arg(m_lang.row(Row::Options), m_lang.row(Row::ProgramSettings))
                .toStdString());
    const SkinElementId id = popupElement();
    const QString file = m_handout.handOut(id, image(id)->picture());
    // An editor that cannot start at all would otherwise leave the command silent.
    if (!startDetached(m_editorPath, {QDir::toNativeSeparators(file)}))
        throw std::runtime_error(m_lang.row(Row::EditorCannotStart)
                                     .arg(QDir::toNativeSeparators(m_editorPath))
                                     .toStdString());
}

void TfmMap::fitInto(const QRect& area, const QMargins& frame)
{
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const QSize size = scrolledSize(Sheet->size(), area.size().shrunkBy(frame), barWidth);
    setFixedSize(size);
    m_scroll->resize(size);
}

void TfmMap::setVisible(bool visible)
{
    // Fitted to the screen it opens on, then kept inside that screen's free area.
    const QWidget* over = parentWidget() ? parentWidget() : this;
    if (visible && !isVisible() && over->screen()) {
        fitInto(freeAreaOf(over), windowFrame(this));
        placeWindow(this, parentWidget(), size());
    }
    QDialog::setVisible(visible);
}

std::optional<SkinElementId> TfmMap::elementAt(const QPoint& pos) const
{
    for (QWidget* w = childAt(pos); w && w != this; w = w->parentWidget())
        for (const ImageRow& row : ImageRows)
            if (image(row.id) == w) return row.id;
    return std::nullopt;
}

void TfmMap::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TfmMap::dragMoveEvent(QDragMoveEvent* event)
{
    if (elementAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TfmMap::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    const std::optional<SkinElementId> id = elementAt(event->position().toPoint());
    if (path.isEmpty() || !id) return;
    event->acceptProposedAction();
    runCommand(this, [&] { loadElementPicture(*id, path); });
}

void TfmMap::pClick(ColourPanel* panel)
{
    const std::optional<QColor> chosen =
        prompts().chooseColour(this, QColor(skinColourToQRgb(panel->colour())));
    if (!chosen) return;
    panel->setColour(skinColourFromQRgb(chosen->rgb()));
    markChanged();
}

void TfmMap::btOKClick()
{
    accept();
}

void TfmMap::btCancelClick()
{
    reject();
}
