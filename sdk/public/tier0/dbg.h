// Server console output, provided by the engine's tier0 library.
#pragma once

#include "tier0/platform.h"

#if defined(TIER0_DLL_EXPORT)
#define TIER0_INTERFACE DLL_EXPORT
#else
#define TIER0_INTERFACE DLL_IMPORT
#endif

enum SpewType_t
{
    SPEW_MESSAGE = 0,
    SPEW_WARNING,
};

// Receives each formatted Msg and Warning text whole, in call order.
typedef void (*SpewOutputFunc_t)(SpewType_t type, const char* pText);

TIER0_INTERFACE void Msg(const char* pFormat, ...) FMTFUNCTION(1, 2);
TIER0_INTERFACE void Warning(const char* pFormat, ...) FMTFUNCTION(1, 2);

// The engine installs its console here; null restores the default, which
// writes messages to stdout and warnings to stderr.
TIER0_INTERFACE void SpewOutputFunc(SpewOutputFunc_t func);
