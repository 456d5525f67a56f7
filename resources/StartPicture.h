#pragma once

#include <QImage>

// The built-in start picture (176x208), shown until the first screen is composed.
QImage startPicture();
