#include "StartPicture.h"

QImage startPicture()
{
    return QImage(QStringLiteral(":/pictures/LOGO.png"));
}
