#pragma once

// Small widgets the windows are built from: a radio group
// with evenly spaced items, a picture control that shows its picture 1:1 and
// reports clicks, and a panel with a two-line bevel.

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QRadioButton>
#include <QWidget>

// A control's place in its parent, as the window tables give it.
struct Place
{
    int left, top, width, height;
};

inline void place(QWidget* widget, const Place& p)
{
    widget->setGeometry(p.left, p.top, p.width, p.height);
}

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    void setItemText(int index, const QString& text);
    QString itemText(int index) const;
    int count() const { return int(buttons_.size()); }
    int itemIndex() const;
    void setItemIndex(int index); // does not emit clicked
    QRadioButton* button(int index) const { return buttons_.value(index); }

signals:
    void clicked(int index); // the user chose an item

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItems();

    QButtonGroup group_;
    QList<QRadioButton*> buttons_;
};

class ImageControl : public QWidget
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    void setPicture(const QImage& picture); // keeps its own copy
    const QImage& picture() const { return picture_; }
    void setHint(const QString& hint);
    void setShowHint(bool show);
    bool showHint() const { return showHint_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyHint();

    QImage picture_;
    QString hint_;
    bool showHint_ = true;
};

class BevelPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
