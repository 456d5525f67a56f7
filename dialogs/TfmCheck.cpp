#include "TfmCheck.h"

#include "ColourVision.h"
#include "CommandGuard.h"
#include "Controls.h"
#include "LangRows.h"
#include "PairNames.h"
#include "PixelBlocks.h"
#include "StripLayout.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { ColColour, ColElement, ColWorst, ColMedian, ColSimulated, ColMark, ColumnCount };

constexpr int HeaderRows[ColumnCount] = {Row::ReadabilityColour,      Row::ReadabilityBackground,
                                         Row::ReadabilityWorstDecile, Row::ReadabilityMedian,
                                         Row::ReadabilitySimulated,   NoCaption};

// The window lays its controls out by its size, so the table gives no places.
// clang-format off
constexpr ControlRow<TfmCheck> Controls[] = {
    controlRow<&TfmCheck::grid>("grid", {}),
    controlRow<&TfmCheck::laHint>("laHint", {}, Row::ReadabilityHint),
};
// clang-format on

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

// The side of a colour swatch, in logical pixels.
constexpr int SwatchSide = 14;
// The colour of a cell's swatch.
constexpr int SwatchRole = Qt::UserRole + 1;

// A swatch is a square of one colour, a whole number of device pixels on a side and
// on whole device pixels, so that no edge of it is blended with what is around it.
// The cell keeps room for it with an empty picture; the delegate paints it.
void setSwatch(QTableWidgetItem* item, QRgb colour)
{
    static const QIcon room = [] {
        QPixmap empty(SwatchSide, SwatchSide);
        empty.fill(Qt::transparent);
        return QIcon(empty);
    }();
    item->setIcon(room);
    item->setData(SwatchRole, QColor(colour));
}

class SwatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant colour = index.data(SwatchRole);
        if (!colour.isValid()) return;
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const QRect place = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, view);
        // The viewport the cells are painted on.
        const auto* on = dynamic_cast<const QWidget*>(painter->device());
        if (!on) return;
        const qreal ratio = on->devicePixelRatioF();
        QImage square(1, 1, QImage::Format_RGB32);
        square.fill(colour.value<QColor>());
        const QPoint corner(qRound(place.x() * ratio), qRound(place.y() * ratio));
        drawPixelBlocks(*painter, on, enlargedPicture(square, pixelBlock(ratio, SwatchSide)),
                        pictureOrigin(on) + corner);
    }
};

QString ratioText(double r)
{
    return QStringLiteral("%1:1").arg(r, 0, 'f', 2);
}

} // namespace

TfmCheck::TfmCheck(const LanguageTable& lang, ColourPicked onPick, QWidget* parent)
    : QWidget(parent, Qt::Window), m_lang(lang), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("fmCheck"));
    createControls<TfmCheck>(*this, Controls);
    grid->setColumnCount(ColumnCount);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setIconSize(QSize(SwatchSide, SwatchSide));
    grid->setItemDelegate(new SwatchDelegate(grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid, &QTableWidget::cellClicked, this,
            [this](int row, int) { runCommand(this, [&] { gridCellClick(row); }); });
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row) { emit rowSelected(rowSource(row)); });
    // Space or Enter on the selected row changes its colour, as a click does.
    grid->installEventFilter(this);
    laHint->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(laHint);
    ApplyLanguage();
    resize(480, 560);
}

void TfmCheck::ApplyLanguage()
{
    setWindowTitle(m_lang.row(Row::CheckReadability));
    QStringList headers;
    for (int r : HeaderRows)
        headers << (r == NoCaption ? QString() : m_lang.row(r));
    grid->setHorizontalHeaderLabels(headers);
    applyCaptions<TfmCheck>(*this, Controls, [this](int row) { return m_lang.row(row); });
    fillGrid();
}

void TfmCheck::showSkin(const Skin& skin)
{
    m_skin = skin;
    m_table = checkReadability(m_skin);
    m_simulated = simulatedReadability(m_skin);
    fillGrid();
}

void TfmCheck::fillGrid()
{
    grid->setRowCount(int(m_table.size()));
    for (int i = 0; i < int(m_table.size()); ++i) {
        const PairReadability& r = m_table[std::size_t(i)];
        // The names the skin map gives them, on one line.
        auto* colour = cell(inkName(m_lang, r));
        // A highlight that is a picture shows its mean colour.
        const QRgb ink = r.inkElement
                             ? m_skin.element(*r.inkElement)
                                   .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .pixel(0, 0)
                         : r.fixedInk ? *r.fixedInk
                                      : skinColourToQRgb(m_skin.colour(r.colour));
        setSwatch(colour, ink);
        grid->setItem(i, ColColour, colour);
        auto* ground = cell(groundName(m_lang, r));
        if (r.ground == GroundKind::SkinColour)
            setSwatch(ground, skinColourToQRgb(m_skin.colour(r.groundColour)));
        if (r.ground == GroundKind::Fixed) setSwatch(ground, r.fixedGround);
        grid->setItem(i, ColElement, ground);
        grid->setItem(i, ColWorst, cell(ratioText(r.ratio.worstDecile), Qt::AlignRight));
        grid->setItem(i, ColMedian, cell(ratioText(r.ratio.median), Qt::AlignRight));
        // A pair that reads only for typical colour vision carries the warning here.
        const double seen = m_simulated[std::size_t(i)].ratio.worstDecile;
        const double bound = pairBound(r.kind);
        const bool onlyTypical = r.ratio.worstDecile >= bound && seen < bound;
        grid->setItem(i, ColSimulated,
                      cell((onlyTypical ? QStringLiteral("\u26A0 ") : QString()) + ratioText(seen),
                           Qt::AlignRight));
        QString mark;
        // Marks and highlights are seen, not read: their own bound and words.
        if (r.kind != PairKind::Text) {
            if (r.ratio.worstDecile < NonTextContrast)
                mark = QStringLiteral("\u2716 ") + m_lang.row(Row::ReadabilityUnseen);
        } else if (r.ratio.worstDecile < LargeTextContrast)
            mark = QStringLiteral("\u2716 ") + m_lang.row(Row::ReadabilityUnder3);
        else if (r.ratio.worstDecile < BodyTextContrast)
            mark = QStringLiteral("\u26A0 ") + m_lang.row(Row::ReadabilityUnder45);
        grid->setItem(i, ColMark, cell(mark));
    }
    grid->resizeColumnsToContents();
    fitToTable();
}

// Wide enough for every column, as far as the screen allows; never shrinks; all
// of it on the screen.
void TfmCheck::fitToTable()
{
    int wanted = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount; ++c)
        wanted += grid->columnWidth(c);
    // The last column is stretched to fill the table, but never below the header's
    // usual section size: count that, or a column's worth scrolls sideways.
    const int last = grid->columnWidth(ColumnCount - 1);
    wanted += qMax(0, grid->horizontalHeader()->defaultSectionSize() - last);
    const QMargins m = layout()->contentsMargins();
    wanted += m.left() + m.right();
    placeWindow(this, parentWidget(), QSize(qMax(width(), wanted), height()));
}

void TfmCheck::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool TfmCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = grid->currentRow();
            runCommand(this, [&] { gridCellClick(row); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmCheck::gridCellClick(int row)
{
    if (row < 0 || row >= int(m_table.size())) return;
    // A fixed mark cannot change: its ground colour, where the skin has one, can.
    const PairReadability& r = m_table[std::size_t(row)];
    if (r.inkElement) return; // a picture, changed in its own editor
    if (!r.fixedInk) {
        if (m_onPick) m_onPick(r.colour);
    } else if (r.ground == GroundKind::SkinColour) {
        if (m_onPick) m_onPick(r.groundColour);
    }
}

Source TfmCheck::rowSource(int row) const
{
    if (row < 0 || row >= int(m_table.size())) return {};
    const PairReadability& r = m_table[std::size_t(row)];
    if (r.inkElement) return {SourceKind::Element, std::uint8_t(*r.inkElement)};
    if (r.fixedInk) {
        const QRgb c = *r.fixedInk;
        return {SourceKind::Mark, 0, 0, 0,
                Rgb{std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))}};
    }
    return {SourceKind::Colour, std::uint8_t(r.colour)};
}

void TfmCheck::hideEvent(QHideEvent* event)
{
    emit rowSelected(Source{});
    QWidget::hideEvent(event);
}
