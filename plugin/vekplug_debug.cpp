/*
 * Combines the two switches that gate debug output, reading both at each call.
 */
#include "vekplug_debug.h"

#include "vekplug.h"

bool DebugOutput()
{
    return g_Vek_debug && g_Vek;
}
