#include "psout/CupsConnection.h"
#include <cups/cups.h>

void UseServerOfEnvironment()
{
    cupsSetServer(nullptr);
}
