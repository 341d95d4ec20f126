// The plug-in's debug output, shared by its callbacks.
#pragma once

#include "tier0/dbg.h"

// Forty dashes and a line end: the frame of the debug banners and of the
// start-up lines.
const char DASH_LINE[] = "----------------------------------------\n";

// True when vek_debug and vek are both on, the condition of most debug output.
bool DebugOutput();

// The title between two dash lines, each of the three printed by Msg on its
// own: the title is formatted as by printf and printed whole, however long
// the texts filled into it.
template <typename... Args> void DebugBanner(const char* pszFormat, Args... args)
{
    Msg("%s", DASH_LINE);
    Msg(pszFormat, args...);
    Msg("%s", DASH_LINE);
}
