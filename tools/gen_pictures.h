// The pictures the editor ships: seven screen templates, the start picture,
// the about-box emblem and the phone frames.
#pragma once

#include "ScreenSize.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

namespace gen {

inline constexpr int kScreenW = ScreenWidth;
inline constexpr int kScreenH = ScreenHeight;

QImage makeAccountTemplate();             // SCR0
QImage makeContactsTemplate(int columns); // SCR11, SCR12
QImage makeMenuTemplate();                // SCR2
QImage makeChatTemplate();                // SCR3
QImage makeSettingsTemplate();            // SCR4
QImage makeIdleTemplate();                // SCR5
QImage makeStartPicture();                // LOGO
QImage makeFlowerEmblem();                // ICQ
QImage makeAppIcon(int size);             // the desktop icon, size x size

// The sizes the desktop icon is drawn at (the hicolor theme's usual ones).
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct PhonePicture
{
    QString section;
    QString fileName;
    QPoint screen;
    QImage image;
};
std::vector<PhonePicture> makePhones();

// Two soft-key labels with their ink inside rows 192-205.
void drawSoftKeys(QImage& img, const QString& left, const QString& right, QRgb colour,
                  const QFont& font);

} // namespace gen
