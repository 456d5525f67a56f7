#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Runs of the built bmconv program, shared by the codec test programs.
namespace fixtures {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// bmconv with `args` in `folder`; exit code -2 when it crashed.
Run runBmconv(const QString& folder, const QStringList& args);

// A 176 x 500 strip whose colours change in every direction.
QImage stripPicture();

} // namespace fixtures
