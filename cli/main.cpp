#include "Commands.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // Reading, composing and writing pictures needs no window system.
    QCoreApplication app(argc, argv);
    return runCommandLine(lumaplateCommands(), QCoreApplication::arguments().mid(1));
}
