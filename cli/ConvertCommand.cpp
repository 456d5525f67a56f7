#include "Commands.h"

#include <cstdio>

int convertCommand(const QStringList&)
{
    std::fputs("lumaplate convert: not available in this build yet\n", stderr);
    return 2;
}

int newCommand(const QStringList&)
{
    std::fputs("lumaplate new: not available in this build yet\n", stderr);
    return 2;
}
