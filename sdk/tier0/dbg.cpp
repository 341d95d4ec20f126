/*
 * Formats printf-style messages and warnings and passes the finished text to one replaceable
 * output function. Msg and Warning differ only in the type they give Spew, which falls back to
 * DefaultSpew while no function is set.
 */
#include "tier0/dbg.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

namespace
{
SpewOutputFunc_t s_SpewOutput = nullptr;

void DefaultSpew(SpewType_t type, const char* pText)
{
    FILE* out = type == SPEW_WARNING ? stderr : stdout;
    fputs(pText, out);
    fflush(out);
}

// Formats the whole text, however long, and hands it to the console.
void Spew(SpewType_t type, const char* pFormat, va_list args)
{
    char stackBuffer[1024];
    va_list copy;
    // A vsnprintf call uses up its va_list, so the first pass gets a copy and args stays usable
    // for the second.
    va_copy(copy, args);
    int length = vsnprintf(stackBuffer, sizeof(stackBuffer), pFormat, copy);
    va_end(copy);
    if (length < 0)
        return;

    char* pText = stackBuffer;
    // A length of 1023 still fits with its terminator; 1024 goes to the heap.
    if (static_cast<size_t>(length) >= sizeof(stackBuffer))
    {
        pText = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
        if (!pText)
            return;
        vsnprintf(pText, static_cast<size_t>(length) + 1, pFormat, args);
    }
    (s_SpewOutput ? s_SpewOutput : DefaultSpew)(type, pText);
    if (pText != stackBuffer)
        free(pText);
}
} // namespace

void Msg(const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    Spew(SPEW_MESSAGE, pFormat, args);
    va_end(args);
}

void Warning(const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    Spew(SPEW_WARNING, pFormat, args);
    va_end(args);
}

void SpewOutputFunc(SpewOutputFunc_t func)
{
    s_SpewOutput = func;
}
