#include "Commands.h"

#include <cstdio>

int renderCommand(const QStringList&)
{
    std::fputs("lumaplate render: not available in this build yet\n", stderr);
    return 2;
}
