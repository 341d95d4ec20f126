// Import and export of the engine's vstdlib library.
#pragma once

#include "tier0/platform.h"

#if defined(VSTDLIB_DLL_EXPORT)
#define VSTDLIB_INTERFACE DLL_EXPORT
#else
#define VSTDLIB_INTERFACE DLL_IMPORT
#endif
