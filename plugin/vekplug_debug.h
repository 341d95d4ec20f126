// The plug-in's debug output, shared by its callbacks.
#pragma once

#include "tier0/platform.h"

// Forty dashes and a line end: the frame of the debug banners and of the
// start-up lines.
const char DASH_LINE[] = "----------------------------------------\n";

// True when vek_debug and vek are both on, the condition of most debug output.
bool DebugOutput();

// The text, formatted as by printf and cut to 511 bytes, between two dash
// lines; each of the three is printed on its own.
void DebugBanner(const char* pszFormat, ...) FMTFUNCTION(1, 2);
