#include "Commands.h"
#include "FileNames.h"
#include "PictureIO.h"
#include "System.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Reading, composing and writing pictures needs no window system.
    reuseFreedMemory();
    QCoreApplication app(argc, argv);
    routeImageMessagesAway();
    const QStringList args = programArguments(argc, argv);
    // A name Qt would turn into another file's name is refused before any file is touched.
    for (const QString& arg : args) {
        if (!isUsableName(arg)) {
            std::fprintf(stderr,
                         "lumaplate: %s: this file name cannot be used, as it is not valid text "
                         "in the system's encoding\n",
                         qPrintable(shownName(arg)));
            return 2;
        }
    }
    return runCommandLine(lumaplateCommands(), args);
}
