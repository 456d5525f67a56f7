#pragma once

// What the windows are built from: the control table every window keeps, and a few
// small widgets (a radio group with evenly spaced items, a picture control that shows
// its picture 1:1 and reports clicks, a panel with a two-line bevel).
//
// A control's name starts with its kind:
//   bt  push button           chb check box            cb  check box or drop-down list
//   ed  edit box              gb  group box            la  label
//   im  image control         p   colour panel         rg  radio group
//   rb  radio button          tb  track bar            mm  main-menu item or menu
//   pm  pop-up menu or item
// Window names start with Tfm (the class) or fm (the object name).

#include <QAbstractButton>
#include <QAnyStringView>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <span>
#include <stdexcept>
#include <type_traits>

// The font the windows are laid out in by the pixel: DejaVu Sans at 8 points with light
// hinting, which keeps each letter's designed width on every system (full hinting,
// FreeType's default on Windows, rounds letters wider than the layout allows).
QFont fixedPixelFont();

// A control's place in its parent, as the window tables give it.
struct Place
{
    int left, top, width, height;
};

inline void place(QWidget* widget, const Place& p)
{
    widget->setGeometry(p.left, p.top, p.width, p.height);
}

// How a control follows a picture that takes more or less room than its window's table
// gives it (PixelBlocks.h), along one axis: it keeps its place, moves by the difference,
// or stretches by it.
enum class Follow : quint8 { Keep, Move, Stretch };

// The place moved or stretched by the picture's difference in size (by).
constexpr Place followed(const Place& p, Follow x, Follow y, const QSize& by)
{
    Place out = p;
    if (x == Follow::Move) out.left += by.width();
    if (x == Follow::Stretch) out.width += by.width();
    if (y == Follow::Move) out.top += by.height();
    if (y == Follow::Stretch) out.height += by.height();
    return out;
}

// The language row of a control without a caption, or with a fixed one.
inline constexpr int NoCaption = -1;

// One row of a window's control table: the member that holds the control, its object
// name, the member that holds its parent (none: the window itself), its place and the
// language row of its caption.
template <class Form> struct ControlRow
{
    QWidget* (*create)(Form& form, QWidget* parent); // makes the control into its member
    QWidget* (*control)(const Form& form);
    QWidget* (*parent)(const Form& form); // nullptr: the window
    const char* name;
    Place place;
    int captionRow = NoCaption;
};

namespace detail {
template <class M> struct MemberOf;
template <class F, class C> struct MemberOf<C * F::*>
{
    using Form = F;
    using Control = C;
};

template <auto Member> struct ControlSlot
{
    using Form = typename MemberOf<decltype(Member)>::Form;
    using Control = typename MemberOf<decltype(Member)>::Control;
    static QWidget* create(Form& form, QWidget* parent)
    {
        auto* control = new Control(parent);
        form.*Member = control;
        return control;
    }
    static QWidget* control(const Form& form) { return form.*Member; }
};
} // namespace detail

// A table row for the control held by Member (e.g. &TfmSet::btOK) placed in the
// control held by Parent, or in the window when Parent is left out.
template <auto Member, auto Parent = nullptr>
constexpr auto controlRow(const char* name, Place place, int captionRow = NoCaption)
{
    using Slot = detail::ControlSlot<Member>;
    using Form = typename Slot::Form;
    QWidget* (*parent)(const Form&) = nullptr;
    if constexpr (!std::is_null_pointer_v<decltype(Parent)>)
        parent = &detail::ControlSlot<Parent>::control;
    return ControlRow<Form>{&Slot::create, &Slot::control, parent, name, place, captionRow};
}

// Creates, names and places every control of the table, parents before children.
template <class Form> void createControls(Form& form, std::span<const ControlRow<Form>> rows)
{
    for (const ControlRow<Form>& row : rows) {
        QWidget* parent = row.parent ? row.parent(form) : static_cast<QWidget*>(&form);
        QWidget* control = row.create(form, parent);
        control->setObjectName(QLatin1String(row.name));
        place(control, row.place);
    }
}

// A window's control by its object name, for tests and tools that work a window whose
// controls are its own, as a user would; throws std::invalid_argument when the window
// has no control of that type by that name.
template <class T> T* findControl(const QWidget& window, QAnyStringView name)
{
    T* found = window.findChild<T*>(name.toString());
    if (!found)
        throw std::invalid_argument(QStringLiteral("%1 has no control %2 of that type")
                                        .arg(window.objectName(), name.toString())
                                        .toStdString());
    return found;
}

// The first change in an editing dialog enables OK and makes it the default button,
// so Enter confirms. A control the user goes on using (an edit box, a list, a
// drop-down, a track bar, a value box) keeps the focus while it has it; after any
// other change (a check box, a radio button, a picture or colour chosen) the focus
// moves to OK.
void markFirstChange(QPushButton* ok, const QWidget* changed = nullptr);

// Puts a caption on a control: a group box's title, a button's or a label's text.
void setCaption(QWidget* control, const QString& caption);

// Captions every control of the table that has a language row; rowText(n) gives row n
// of the current language.
template <class Form, class RowText>
void applyCaptions(const Form& form, std::span<const ControlRow<Form>> rows, const RowText& rowText)
{
    for (const ControlRow<Form>& row : rows)
        if (row.captionRow != NoCaption) setCaption(row.control(form), rowText(row.captionRow));
}

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    void setItemText(int index, const QString& text);
    QString itemText(int index) const;
    int count() const { return int(m_buttons.size()); }
    int itemIndex() const;
    void setItemIndex(int index); // does not emit clicked
    QRadioButton* button(int index) const { return m_buttons.value(index); }

signals:
    void clicked(int index); // the user chose an item

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItems();

    QButtonGroup m_group;
    QList<QRadioButton*> m_buttons;
};

// The device pixel of the widget's window where a picture drawn by the widget starts:
// the widget's top-left corner, on a whole device pixel.
QPoint pictureOrigin(const QWidget* widget);

// Draws a picture already enlarged to its blocks (enlargedPicture) with its top-left
// pixel on the device pixel origin of the widget's window, one device pixel a pixel.
void drawPixelBlocks(QPainter& painter, const QWidget* widget, const QImage& enlarged,
                     QPoint origin);

// A picture of the skin, every pixel a whole square of device pixels (PixelBlocks.h).
// It is laid out at shownSize() of its picture; the window lays it out again when
// blockChanged() says the display changed the size of a pixel.
class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    void setPicture(const QImage& picture); // keeps its own copy
    const QImage& picture() const { return m_picture; }
    void setHint(const QString& hint);
    void setShowHint(bool show);
    bool showHint() const { return m_showHint; }

    // Logical pixels the layout asks for each picture pixel: 1, or the zoom's 2 or 3.
    void setScale(int scale);
    int scale() const { return m_scale; }
    // The most device pixels a picture pixel may take, where the window has less room
    // than the display asks for (0: no bound).
    void setLargestBlock(int block);
    // Device pixels along a side of each picture pixel on the control's display.
    int block() const;
    // The room a picture of that many pixels takes there.
    QSize shownSize(const QSize& pixels) const;
    // Draws the picture on the pixels of another: its top-left pixel on pixel at of the
    // picture that grid draws (an ImageControl, or a widget drawing blocks from its
    // corner), and covers that much of its parent. Called again after grid moves.
    void alignTo(const QWidget* grid, QPoint at, const QSize& pixels);
    // The device pixel of the window where the picture starts.
    QPoint origin() const;
    // The picture's pixel shown at a point of the control (it may lie outside the picture).
    QPoint pixelAt(const QPointF& point) const;

signals:
    void clicked();
    // The control is on a display of another scale: the window lays out again.
    void blockChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyHint();

    QImage m_picture;
    QString m_hint;
    bool m_showHint = true;
    int m_scale = 1;
    int m_largestBlock = 0;
    mutable qreal m_laidOutRatio = 1; // the display's ratio the window last laid out for
    QImage m_enlarged;                // the picture in blocks, made when first painted
    int m_enlargedBlock = 0;
    const QWidget* m_grid = nullptr;
    QPoint m_gridAt;
};

class BevelPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
