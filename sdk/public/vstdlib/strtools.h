// Bounded string helpers of the engine's vstdlib library.
#pragma once

#include <stddef.h>

#include "vstdlib/vstdlib.h"

// Q_strncat copies all of the source when given this as its limit.
#define COPY_ALL_CHARACTERS -1

// Copies at most maxLen - 1 bytes of pSrc and always terminates pDest
// (when maxLen > 0).
VSTDLIB_INTERFACE void Q_strncpy(char* pDest, const char* pSrc, int maxLen);

// Appends at most maxCharsToCopy bytes of pSrc (all of it for
// COPY_ALL_CHARACTERS), cut so that pDest with its terminator stays within
// destBufferSize bytes. Returns pDest.
VSTDLIB_INTERFACE char* Q_strncat(char* pDest, const char* pSrc, size_t destBufferSize,
                                  int maxCharsToCopy);

// snprintf that always terminates; returns the length written, or -1 when
// the text was cut.
VSTDLIB_INTERFACE int Q_snprintf(char* pDest, int maxLen, const char* pFormat, ...)
    FMTFUNCTION(3, 4);
