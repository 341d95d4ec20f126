#include "vekplug_debug.h"

#include <stdarg.h>
#include <stdio.h>

#include "tier0/dbg.h"
#include "vekplug.h"

bool DebugOutput()
{
    return g_Vek_debug && g_Vek;
}

void DebugBanner(const char* pszFormat, ...)
{
    char szText[512];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szText, sizeof(szText), pszFormat, args);
    va_end(args);

    Msg("%s", DASH_LINE);
    Msg("%s", szText);
    Msg("%s", DASH_LINE);
}
