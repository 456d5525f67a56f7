// Contact list templates. Texts are drawn crisply in the key colours, since
// the preview copies every other colour as it is and a soft edge would show
// as a magenta fringe over the skin. Icons keep their own colours.
#include "gen_icons.h"
#include "gen_kit.h"
#include "gen_pictures.h"

#include <array>

namespace gen {

namespace {

// Row n starts at y = 20 + 18 * n. Row 0 is the open group's header, rows 1 to 6 hold contacts and
// row 7 is the closed group.
constexpr int kListTop = 20;
constexpr int kRowH = 18;
constexpr int kHighlightRow = 4; // rows 92-109, where the selection bar is blended

struct Contact
{
    const char* name;
    Status status;
    Client client;
};

// The drawing loop reads six entries from both columns by index, so the sizes must stay equal to
// its bound.
constexpr std::array<Contact, 6> kFirstColumn{{
    {"Alena", Status::Online, Client::Parlo},
    {"Boris M.", Status::Away, Client::Mobile},
    {"Cyril", Status::Occupied, Client::Desktop},
    {"Dasha", Status::Online, Client::Parlo}, // the highlighted one, with a new message
    {"Egor", Status::NotAvailable, Client::Web},
    {"Fiona", Status::FreeForChat, Client::Mobile},
}};

constexpr std::array<Contact, 6> kSecondColumn{{
    {"Ivan", Status::Online, Client::Mobile},
    {"Jana K.", Status::Away, Client::Parlo},
    {"Konstantin", Status::Online, Client::Desktop},
    {"Lida", Status::Invisible, Client::Web},
    {"Maxim", Status::Offline, Client::Parlo},
    {"Nina", Status::Offline, Client::Mobile},
}};

// The marker points down for an open group and right for a closed one. The two shapes have
// different offsets so that both sit around the same centre.
void drawGroupHeader(QImage& img, int row, const QString& text, bool open)
{
    const int y0 = kListTop + row * kRowH;
    if (open)
        stamp(img, sprite({"RRRRRRR", ".RRRRR.", "..RRR..", "...R..."}, {{'R', kRed}}), 4, y0 + 7);
    else
        stamp(img, sprite({"R...", "RR..", "RRR.", "RRRR", "RRR.", "RR..", "R..."}, {{'R', kRed}}),
              6, y0 + 5);
    drawText(img, 14, y0 + 12, text, uiFont(11, true), kRed);
}

// An unread message shows the envelope instead of the status flower. The name starts at x0 + 17
// either way, so names line up.
void drawContact(QImage& img, int row, int x0, int nameRight, const Contact& c, bool unread,
                 bool withClient)
{
    const int y0 = kListTop + row * kRowH;
    if (unread)
        stamp(img, envelopeIcon(), x0 + 2, y0 + 5);
    else
        stamp(img, statusFlower(11, c.status), x0 + 3, y0 + 3);
    const QFont font = uiFont(11);
    QString name = QString::fromLatin1(c.name);
    // Drops letters from the end until the name fits before nameRight, but keeps at least one. In
    // the right column that leaves 172 - 105 = 67 pixels.
    while (name.size() > 1 && x0 + 17 + textInkWidth(name, font) > nameRight)
        name.chop(1);
    drawText(img, x0 + 17, y0 + 13, name, font, kBlue);
    // The x is fixed and not relative to x0, so this suits the single column layout, whose names
    // end by 156.
    if (withClient) stamp(img, clientIcon(c.client), 161, y0 + 4);
}

void drawTopBar(QImage& img)
{
    drawText(img, 8, 14, QStringLiteral("12:45"), uiFont(11, true), kRed);
    drawText(img, 49, 14, QStringLiteral("Marta"), uiFont(11), kBlue);
    stamp(img, signalIcon(), 121, 5);
    stamp(img, envelopeIcon(), 137, 6);
    stamp(img, batteryIcon(), 154, 6);
}

void drawUinBar(QImage& img)
{
    drawText(img, 5, 184, QStringLiteral("123456789"), uiFont(11), kBlue);
    stamp(img, statusFlower(11, Status::Online), 160, 174);
}

} // namespace

// One column for 1, two for any other value. The header counts are plain text matching the tables:
// Maxim and Nina are offline, hence 10/12. Changing a status means changing the text too.
QImage makeContactsTemplate(int columns)
{
    QImage img = canvas(kScreenW, kScreenH, kMagenta);
    drawTopBar(img);

    drawGroupHeader(
        img, 0, columns == 1 ? QStringLiteral("Friends (6/6)") : QStringLiteral("Friends (10/12)"),
        true);
    for (int i = 0; i < 6; ++i) {
        const int row = i + 1;
        const bool unread = row == kHighlightRow;
        if (columns == 1) {
            drawContact(img, row, 0, 156, kFirstColumn[i], unread, true);
        } else {
            drawContact(img, row, 0, 86, kFirstColumn[i], unread, false);
            drawContact(img, row, 88, 172, kSecondColumn[i], false, false);
        }
    }
    // Follows directly after the six contacts, and being closed it lists none of its own.
    drawGroupHeader(img, 7, QStringLiteral("Work (2/5)"), false);

    drawUinBar(img);
    drawSoftKeys(img, QStringLiteral("Menu"), QStringLiteral("Chat"), kBlack, uiFont(11));
    return img;
}

} // namespace gen
