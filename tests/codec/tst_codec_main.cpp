/*
 * Supplies the main function that runs the TstCodec tests.
 */
#include "TstCodec.h"

#include <QTest>

QTEST_MAIN(TstCodec)
