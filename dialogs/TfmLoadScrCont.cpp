#include "TfmLoadScrCont.h"

#include "CommandGuard.h"
#include "PictureIO.h"
#include "ScreenSize.h"
#include "SkinStrip.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr int PreviewLeft = 144;
constexpr int PreviewTop = 8;

constexpr Place GroupBoxPlace{8, 48, 129, 169};
constexpr Place BtLoadPlace{32, 8, 75, 25};
constexpr Place BtOKPlace{152, 224, 75, 25};
constexpr Place BtCancelPlace{240, 224, 75, 25};
constexpr int CheckBoxLeft = 8;
constexpr int CheckBoxWidth = 113;
constexpr int CheckBoxHeight = 17;

// The four bands of a contacts screen, in the order they are applied. Each
// overlay lies exactly over its band of the preview.
struct BandRow
{
    const char* name;
    int firstRow, height;
    int checkBoxTop;
    int captionRow;
    SkinElementId element;
    ImageControl* TfmLoadScrCont::*overlay;
    QCheckBox* TfmLoadScrCont::*checkBox;
    void (TfmLoadScrCont::*click)();
};
constexpr BandRow Bands[4] = {
    {"Top",    0,   20,  24,  79, SkinElementId::TopCont,
     &TfmLoadScrCont::imTop,    &TfmLoadScrCont::cbTop,    &TfmLoadScrCont::cbTopClick},
    {"Bg",     20,  152, 64,  80, SkinElementId::BgCont,
     &TfmLoadScrCont::imBg,     &TfmLoadScrCont::cbBg,     &TfmLoadScrCont::cbBgClick},
    {"UIN",    172, 16,  104, 81, SkinElementId::UIN,
     &TfmLoadScrCont::imUIN,    &TfmLoadScrCont::cbUIN,    &TfmLoadScrCont::cbUINClick},
    {"Bottom", 188, 20,  144, 82, SkinElementId::Bottom,
     &TfmLoadScrCont::imBottom, &TfmLoadScrCont::cbBottom, &TfmLoadScrCont::cbBottomClick},
};


} // namespace

TfmLoadScrCont::TfmLoadScrCont(const LanguageTable& lang, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      lang_(lang)
{
    setObjectName(QStringLiteral("fmLoadScrCont"));
    setFixedSize(ClientWidth, ClientHeight);
    ScreenBitmap = QImage(ScreenWidth, ScreenHeight, QImage::Format_RGB888);
    ScreenBitmap.fill(Qt::white);
    createPreview();
    createChoices();
    createButtons();
    OpenDialog.kind = FileDialog::Open;
    setTexts();
}

// The overlays are created after the preview so that they lie on top of it.
void TfmLoadScrCont::createPreview()
{
    Image = new ImageControl(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(PreviewLeft, PreviewTop, ScreenWidth, ScreenHeight);
    for (const BandRow& band : Bands) {
        auto* im = new ImageControl(this);
        im->setObjectName(QStringLiteral("im") + QString::fromLatin1(band.name));
        im->setGeometry(PreviewLeft, PreviewTop + band.firstRow, ScreenWidth, band.height);
        this->*band.overlay = im;
    }
}

void TfmLoadScrCont::createChoices()
{
    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    place(GroupBox, GroupBoxPlace);
    for (const BandRow& band : Bands) {
        auto* cb = new QCheckBox(GroupBox);
        cb->setObjectName(QStringLiteral("cb") + QString::fromLatin1(band.name));
        cb->setGeometry(CheckBoxLeft, band.checkBoxTop, CheckBoxWidth, CheckBoxHeight);
        cb->setChecked(true);
        cb->setEnabled(false);
        connect(cb, &QCheckBox::clicked, this, guarded(this, band.click));
        this->*band.checkBox = cb;
    }
}

void TfmLoadScrCont::createButtons()
{
    btLoad = new QPushButton(this);
    btLoad->setObjectName(QStringLiteral("btLoad"));
    place(btLoad, BtLoadPlace);
    connect(btLoad, &QPushButton::clicked, this, guarded(this, &TfmLoadScrCont::btLoadClick));

    btOK = new QPushButton(this);
    btOK->setObjectName(QStringLiteral("btOK"));
    place(btOK, BtOKPlace);
    btOK->setEnabled(false);
    connect(btOK, &QPushButton::clicked, this, guarded(this, &TfmLoadScrCont::btOKClick));

    btCancel = new QPushButton(this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    place(btCancel, BtCancelPlace);
    connect(btCancel, &QPushButton::clicked, this, guarded(this, &TfmLoadScrCont::btCancelClick));
}

void TfmLoadScrCont::setTexts()
{
    setWindowTitle(lang_.row(77));
    btLoad->setText(lang_.row(37));
    btOK->setText(lang_.row(70));
    btCancel->setText(lang_.row(71));
    GroupBox->setTitle(lang_.row(78));
    for (const BandRow& band : Bands)
        (this->*band.checkBox)->setText(lang_.row(band.captionRow));
    OpenDialog.filter = lang_.row(74);
}

void TfmLoadScrCont::showSkin(const Skin& skin)
{
    for (const BandRow& band : Bands)
        copyPixels(skin.element(band.element), ScreenBitmap, 0, band.firstRow);
    Image->setPicture(ScreenBitmap);
}

void TfmLoadScrCont::takeChosenParts(Skin& skin) const
{
    for (const BandRow& band : Bands) {
        const QImage& loaded = (this->*band.overlay)->picture();
        if ((this->*band.checkBox)->isChecked() && !loaded.isNull())
            copyPixels(loaded, skin.element(band.element), 0, 0);
    }
}

void TfmLoadScrCont::showOverlay(int index)
{
    const BandRow& band = Bands[index];
    (this->*band.overlay)->setVisible((this->*band.checkBox)->isChecked());
}

void TfmLoadScrCont::btLoadClick()
{
    OpenDialog.fileName.clear();
    if (!OpenDialog.execute(this))
        return;
    const QString path = OpenDialog.fileName;
    ScreenBitmap = readPicture(path, pictureKindOf(path));
    if (ScreenBitmap.size() != QSize(ScreenWidth, ScreenHeight)) {
        prompts().message(this, lang_.row(67), lang_.row(83), MessageIcon::Error);
        return;
    }
    for (const BandRow& band : Bands)
        (this->*band.checkBox)->setEnabled(true);
    for (const BandRow& band : Bands)
        (this->*band.overlay)->setPicture(ScreenBitmap.copy(0, band.firstRow, ScreenWidth, band.height));
    for (int i = 0; i < 4; ++i)
        showOverlay(i);
    btOK->setEnabled(true);
    btOK->setFocus();
}

void TfmLoadScrCont::cbTopClick()
{
    showOverlay(0);
}

void TfmLoadScrCont::cbBgClick()
{
    showOverlay(1);
}

void TfmLoadScrCont::cbUINClick()
{
    showOverlay(2);
}

void TfmLoadScrCont::cbBottomClick()
{
    showOverlay(3);
}

void TfmLoadScrCont::btOKClick()
{
    Confirmed = true;
    accept();
}

void TfmLoadScrCont::btCancelClick()
{
    reject();
}

void TfmLoadScrCont::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
