#include "TfmSheet.h"

#include "CommandGuard.h"
#include "LangRows.h"
#include "PictureIO.h"
#include "ScreenSheet.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

TfmSheet::TfmSheet(const LanguageTable& lang, QWidget* parent)
    : QWidget(parent, Qt::Window), lang_(lang)
{
    setObjectName(QStringLiteral("fmSheet"));
    rb100 = new QRadioButton(QStringLiteral("100 %"), this);
    rb200 = new QRadioButton(QStringLiteral("200 %"), this);
    rb100->setChecked(true);
    btSave = new QPushButton(this);
    connect(rb100, &QRadioButton::clicked, this, guarded(this, &TfmSheet::rbScaleClick));
    connect(rb200, &QRadioButton::clicked, this, guarded(this, &TfmSheet::rbScaleClick));
    connect(btSave, &QPushButton::clicked, this, guarded(this, &TfmSheet::btSaveClick));

    image_ = new ImageControl;
    image_->setShowHint(false);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(image_);
    scroll_->setAlignment(Qt::AlignCenter);

    auto* bar = new QHBoxLayout;
    bar->addWidget(rb100);
    bar->addWidget(rb200);
    bar->addStretch();
    bar->addWidget(btSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);

    SaveDialog.kind = FileDialog::Save;
    SaveDialog.filter = QStringLiteral("png files|*.png");
    SaveDialog.defaultExt = QStringLiteral("png");
    SaveDialog.overwritePrompt = true;
    ApplyLanguage();
    recompose();
    fitToSheet();
}

void TfmSheet::ApplyLanguage()
{
    setWindowTitle(lang_.row(Row::AllScreens));
    btSave->setText(lang_.row(Row::SaveAsPicture));
}

int TfmSheet::scale() const
{
    return rb200->isChecked() ? 2 : 1;
}

void TfmSheet::setScale(int scale)
{
    (scale == 2 ? rb200 : rb100)->setChecked(true);
    rbScaleClick();
}

void TfmSheet::showScreens(const ScreenSet& screens, int columns)
{
    screens_ = screens;
    columns_ = columns;
    recompose();
}

void TfmSheet::recompose()
{
    image_->setPicture(composeSheet(screens_, columns_, scale()));
    image_->setFixedSize(image_->picture().size());
}

void TfmSheet::rbScaleClick()
{
    recompose();
    fitToSheet();
}

// As large as the sheet, but never larger than the screen it is on.
void TfmSheet::fitToSheet()
{
    const QSize room = (screen() ? screen() : QGuiApplication::primaryScreen())->availableSize();
    const QMargins m = layout()->contentsMargins();
    const int frame = 2 * scroll_->frameWidth();
    const QSize wanted(image_->width() + frame + m.left() + m.right(),
                       image_->height() + frame + m.top() + m.bottom() +
                           btSave->sizeHint().height() + layout()->spacing());
    resize(wanted.boundedTo(room * 9 / 10));
}

void TfmSheet::btSaveClick()
{
    SaveDialog.fileName = QStringLiteral("screens");
    if (!SaveDialog.execute(this)) return;
    writePicture(sheet(), SaveDialog.fileName, PictureKind::Png);
}
