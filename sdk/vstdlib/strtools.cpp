/*
 * Copies, appends and formats C strings, cutting the text to fit the destination buffer.
 */
#include "vstdlib/strtools.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

void Q_strncpy(char* pDest, const char* pSrc, int maxLen)
{
    if (maxLen <= 0)
        return;
    // Reads no further than the limit, so a long source costs nothing extra: with maxLen 4,
    // "hello" becomes "hel".
    size_t length = strnlen(pSrc, static_cast<size_t>(maxLen) - 1);
    memcpy(pDest, pSrc, length);
    pDest[length] = '\0';
}

char* Q_strncat(char* pDest, const char* pSrc, size_t destBufferSize, int maxCharsToCopy)
{
    size_t destLength = strnlen(pDest, destBufferSize);
    // Leaves a full or unterminated buffer alone, and keeps the subtraction below from wrapping
    // around.
    if (destLength + 1 >= destBufferSize)
        return pDest;
    size_t room = destBufferSize - destLength - 1;
    if (maxCharsToCopy >= 0 && static_cast<size_t>(maxCharsToCopy) < room)
        room = static_cast<size_t>(maxCharsToCopy);
    size_t length = strnlen(pSrc, room);
    memcpy(pDest + destLength, pSrc, length);
    pDest[destLength + length] = '\0';
    return pDest;
}

int Q_snprintf(char* pDest, int maxLen, const char* pFormat, ...)
{
    if (maxLen <= 0)
        return -1;
    va_list args;
    va_start(args, pFormat);
    int length = vsnprintf(pDest, static_cast<size_t>(maxLen), pFormat, args);
    va_end(args);
    pDest[maxLen - 1] = '\0';
    // vsnprintf returns the length the full text needs, so a result equal to maxLen already means
    // a lost character.
    return length < 0 || length >= maxLen ? -1 : length;
}
