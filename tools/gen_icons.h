// Icons shared by the screen templates. All come out with hard edges and in
// their own colours, never in a key colour.
#pragma once

#include <QImage>

namespace gen {

enum class Status { Online, Away, NotAvailable, Occupied, FreeForChat, Invisible, Offline };

// The client's status flower: eight petals round a yellow centre.
QImage statusFlower(int size, Status status);

enum class Client { Parlo, Mobile, Desktop, Web };

// 10 x 10 mark of the program a contact is using.
QImage clientIcon(Client client);

QImage envelopeIcon(); // 12 x 9, unread message
QImage batteryIcon();  // 16 x 8, three charge cells
QImage signalIcon();   // 11 x 10, rising bars
QImage keyLockIcon();  // 9 x 11, a padlock

} // namespace gen
