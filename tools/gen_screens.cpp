// Templates of the account, menu, chat and settings screens.
#include "gen_icons.h"
#include "gen_kit.h"
#include "gen_pictures.h"

namespace gen {

namespace {

// Account screen header: the client's emblem and name over a dark blue bar.
// The preview copies these rows as they are, so they may be as smooth as we like.
void drawAccountHeader(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends at 43 because the bar fills rows 0 to 43.
    QLinearGradient bar(0, 0, 0, 43);
    bar.setColorAt(0, QColor(16, 36, 96));
    bar.setColorAt(0.55, QColor(22, 58, 138));
    bar.setColorAt(1, QColor(10, 26, 78));
    p.fillRect(QRect(0, 0, kScreenW, 44), bar);
    // The white fades from alpha 70 to 8 over the top 20 rows, so its lower edge shows only
    // faintly.
    QLinearGradient gloss(0, 0, 0, 20);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 8));
    p.fillRect(QRect(0, 0, kScreenW, 20), gloss);
    // The outer stop has alpha 0 and Qt extends it past the radius, so filling the whole bar adds
    // light only within 60 pixels of the centre.
    QRadialGradient glow(150, 8, 60);
    glow.setColorAt(0, QColor(120, 200, 255, 90));
    glow.setColorAt(1, QColor(120, 200, 255, 0));
    p.fillRect(QRect(0, 0, kScreenW, 44), glow);
    // These two edge rows are opaque and painted after the glow, which would otherwise tint them.
    p.fillRect(QRect(0, 42, kScreenW, 1), QColor(96, 150, 230));
    p.fillRect(QRect(0, 43, kScreenW, 1), QColor(8, 18, 52));
    // Ended before the calls below, which take the image itself: Qt allows one active painter on
    // an image at a time.
    p.end();

    stamp(img, statusFlower(30, Status::Online), 7, 6);
    drawText(img, 44, 24, QStringLiteral("Parlo"), uiFont(19, true, false), qRgb(250, 252, 255));
    drawText(img, 45, 37, QStringLiteral("Select account"), uiFont(10, false, false),
             qRgb(172, 206, 255));
    drawTextRight(img, 170, 12, QStringLiteral("v0.1.7b"), uiFont(9, false, false),
                  qRgb(140, 176, 232));
}

// Both corners are inclusive. The white edges stop one pixel short and the full-length green ones
// come last, so only the top left corner is white; the top right and bottom left ones are green.
void drawMenuBox(QImage& img, int x0, int y0, int x1, int y1)
{
    fill(img, x0, y0, x1, y1, kBlue);
    fill(img, x0, y0, x1 - 1, y0, kWhite);
    fill(img, x0, y0, x0, y1 - 1, kWhite);
    fill(img, x0, y1, x1, y1, kGreen);
    fill(img, x1, y0, x1, y1, kGreen);
}

// Row i covers pitch rows starting at top + i * pitch. With top 64 and pitch 13, item 1 fills rows
// 77 to 89 and its text sits at 87. The caller must choose top and pitch so that the last row ends
// inside the box; an index outside the list highlights nothing.
void drawMenuItems(QImage& img, int x0, int x1, int top, int pitch, const QStringList& items,
                   int highlighted)
{
    const QFont font = uiFont(11);
    for (int i = 0; i < items.size(); ++i) {
        const int y = top + i * pitch;
        // Drawn before the text, which it would otherwise cover, and inset by one pixel at each
        // side to spare the box frame.
        if (i == highlighted) fill(img, x0 + 1, y, x1 - 1, y + pitch - 1, kRed);
        drawText(img, x0 + 5, y + pitch - 3, items[i], font, kBlack);
    }
}

// Both states share the same 9 by 9 ring, so a chosen button differs only by the 5 by 5 dot in the
// middle.
QImage radioButton(bool on)
{
    if (on)
        return sprite({"..RRRRR..", ".R.....R.", "R..RRR..R", "R.RRRRR.R", "R.RRRRR.R", "R.RRRRR.R",
                       "R..RRR..R", ".R.....R.", "..RRRRR.."},
                      {{'R', kRed}});
    return sprite({"..RRRRR..", ".R.....R.", "R.......R", "R.......R", "R.......R", "R.......R",
                   "R.......R", ".R.....R.", "..RRRRR.."},
                  {{'R', kRed}});
}

// top is the first row of a setting's block, the same value its radio row or slider gets. An empty
// value leaves the right side blank.
void drawSettingLabel(QImage& img, int top, const QString& label, const QString& value)
{
    drawText(img, 8, top + 12, label, uiFont(11, true), kBlack);
    if (!value.isEmpty()) drawTextRight(img, 156, top + 12, value, uiFont(10), kBlack);
}

// Takes at most three options, one for each entry of xs. An index that matches no option leaves
// all buttons off.
void drawRadioRow(QImage& img, int top, const QStringList& options, int chosen)
{
    const int xs[] = {8, 58, 114};
    for (int i = 0; i < options.size(); ++i) {
        // The button is 9 rows high, so it ends at top + 25, the row the option text is placed on.
        // Text starts 12 pixels in, leaving a gap of 3 after the button.
        stamp(img, radioButton(i == chosen), xs[i], top + 17);
        drawText(img, xs[i] + 12, top + 25, options[i], uiFont(10), kBlack);
    }
}

// percent runs from 0 to 100 across a track 140 pixels long. The knob reaches down to top + 26, so
// a block needs at least 27 rows.
void drawSlider(QImage& img, int top, int percent)
{
    const int left = 10, right = 150, y = top + 22;
    fill(img, left, y, right, y, kBlack);
    for (int i = 0; i <= 10; ++i) {
        // Ticks fall 14 pixels apart; the first, middle and last are the tall ones.
        const int x = left + (right - left) * i / 10;
        const int h = (i % 5 == 0) ? 3 : 1;
        fill(img, x, y - h, x, y + h, kBlack);
    }
    // Multiplying before dividing matters in integer arithmetic: percent / 100 alone would be 0
    // for anything below 100. Taking off 3 centres the 7 pixel knob: 70 gives 10 + 98 - 3 = 105,
    // which puts its tip at 108.
    const int knob = left + (right - left) * percent / 100 - 3;
    stamp(img,
          sprite({"KKKKKKK", "KBBBBBK", "KBBBBBK", "KBBBBBK", "KBBBBBK", "KBBBBBK", "KBBBBBK",
                  "KBBBBBK", "KBBBBBK", ".KBBBK.", "..KBK..", "...K..."},
                 {{'K', kBlack}, {'B', kBlue}}),
          knob, top + 15);
}

} // namespace

// The left label grows rightwards from 4 and the right one leftwards from 171, so two long labels
// can meet in the middle.
void drawSoftKeys(QImage& img, const QString& left, const QString& right, QRgb colour,
                  const QFont& font)
{
    drawText(img, 4, 202, left, font, colour);
    drawTextRight(img, 171, 202, right, font, colour);
}

QImage makeAccountTemplate()
{
    QImage img = canvas(kScreenW, kScreenH, kWhite);
    drawAccountHeader(img);
    // The preview paints every non-white pixel of these names in the skin's
    // colour, so soft edges make the names fuller, never fringed.
    const QFont names = lightFont(12);
    drawText(img, 12, 58, QStringLiteral("Kirill"), names, qRgb(8, 10, 20));
    drawText(img, 12, 77, QStringLiteral("Marta"), names, qRgb(8, 10, 20));
    drawSoftKeys(img, QStringLiteral("Select"), QStringLiteral("Exit"), qRgb(8, 10, 20),
                 lightFont(12));
    return img;
}

QImage makeMenuTemplate()
{
    // Only the key colours may appear in the boxes: anything else lets the
    // contact list show through.
    QImage img = canvas(kScreenW, kScreenH, kMagenta);
    // Nine items of 13 rows from 64 end at row 180, inside the frame whose bottom edge is row 184.
    // A tenth would run past it.
    drawMenuBox(img, 1, 59, 121, 184);
    drawMenuItems(img, 1, 121, 64, 13,
                  {QStringLiteral("Open chat"), QStringLiteral("Status"),
                   QStringLiteral("Private status"), QStringLiteral("Contact info"),
                   QStringLiteral("Add contact"), QStringLiteral("Find user"),
                   QStringLiteral("Accounts"), QStringLiteral("Settings"), QStringLiteral("Exit")},
                  1);
    // Overlaps the first box in columns 69 to 121, so it has to be drawn after that box and its
    // items. Its four rows of 12 from 81 end at 128, above the bottom edge at 131.
    drawMenuBox(img, 69, 79, 170, 131);
    drawMenuItems(img, 69, 170, 81, 12,
                  {QStringLiteral("Online"), QStringLiteral("Away"), QStringLiteral("Occupied"),
                   QStringLiteral("Invisible")},
                  1);
    return img;
}

QImage makeChatTemplate()
{
    QImage img = canvas(kScreenW, kScreenH, kWhite);
    stamp(img, statusFlower(14, Status::Online), 3, 2);
    drawText(img, 21, 13, QStringLiteral("Dasha"), uiFont(11, true), kRed);
    drawTextRight(img, 172, 13, QStringLiteral("Parlo 0.1.7b"), uiFont(10), kRed);

    // The message lines below are placed 10 rows apart, from 30 to 70, well above the dividing
    // line at row 144.
    const QFont text = uiFont(10);
    drawText(img, 4, 30, QStringLiteral("Dasha 12:41"), uiFont(10, true), kBlue);
    drawText(img, 4, 40, QStringLiteral("hi! is the new skin"), text, kBlue);
    drawText(img, 4, 50, QStringLiteral("ready? send me a shot"), text, kBlue);
    drawText(img, 4, 60, QStringLiteral("* Dasha is away: lunch"), text, kBlack);
    drawText(img, 4, 70, QStringLiteral("Me (12:43): almost!"), text, kRed);

    fill(img, 0, 144, kScreenW - 1, 144, kBlack);
    // No descenders: the reply must stay within rows 149-157.
    const QString reply = QStringLiteral("Here it is! Look at it");
    drawText(img, 4, 157, reply, text, kBlack);
    // Measured with the same text and font as drawn, so the cursor follows when the reply changes.
    // It stands 2 pixels after the ink: a width of 100 would put it at column 106.
    const int cursor = 4 + textInkWidth(reply, text) + 2;
    fill(img, cursor, 149, cursor, 157, kBlack);

    drawSoftKeys(img, QStringLiteral("Send"), QStringLiteral("Close"), kBlack, uiFont(11));
    return img;
}

QImage makeSettingsTemplate()
{
    QImage img = canvas(kScreenW, kScreenH, kWhite);
    drawTextCentred(img, 88, 12, QStringLiteral("123456789"), uiFont(11), kBlack);

    // The blocks start 32 rows apart, at 16, 48, 80, 112 and 144. Each top is passed twice, to the
    // label and to its control, and the two must agree.
    drawSettingLabel(img, 16, QStringLiteral("Sound"), {});
    drawRadioRow(img, 16, {QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("Vibra")},
                 0);
    // The text and the knob are set separately, so the percentage here and the number given to
    // drawSlider have to be changed together.
    drawSettingLabel(img, 48, QStringLiteral("Volume"), QStringLiteral("70%"));
    drawSlider(img, 48, 70);
    drawSettingLabel(img, 80, QStringLiteral("Message alert"), {});
    drawRadioRow(img, 80, {QStringLiteral("Once"), QStringLiteral("Repeat"), QStringLiteral("Off")},
                 0);
    drawSettingLabel(img, 112, QStringLiteral("Backlight"), QStringLiteral("40%"));
    drawSlider(img, 112, 40);
    drawSettingLabel(img, 144, QStringLiteral("Font size"), {});
    // The last argument counts from 0, so 1 marks Normal.
    drawRadioRow(img, 144,
                 {QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large")}, 1);
    // Only the label of the last setting shows above the bottom bar.
    drawText(img, 8, 186, QStringLiteral("Auto away"), uiFont(11, true), kBlack);

    drawSoftKeys(img, QStringLiteral("Save"), QStringLiteral("Back"), kBlack, uiFont(11));
    return img;
}

} // namespace gen
