// Compiler and operating-system glue shared by every part of the project.
#pragma once

#include <string.h>
#if !defined(_WIN32)
#include <strings.h>
#endif

#if defined(_WIN32)
#define DLL_EXPORT extern "C" __declspec(dllexport)
#define DLL_IMPORT extern "C" __declspec(dllimport)
#define DLL_CLASS_EXPORT __declspec(dllexport)
#else
#define DLL_EXPORT extern "C" __attribute__((visibility("default")))
#define DLL_IMPORT extern "C"
#define DLL_CLASS_EXPORT __attribute__((visibility("default")))
#endif

#if defined(__GNUC__)
#define FMTFUNCTION(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define FMTFUNCTION(fmtIndex, firstArg)
#endif

// The path separator of the platform, as a string.
#if defined(_WIN32)
#define CORRECT_PATH_SEPARATOR_S "\\"
#else
#define CORRECT_PATH_SEPARATOR_S "/"
#endif

// ASCII case-insensitive comparison of two whole strings: the C runtime's
// strcasecmp, or its Windows equivalent.
inline int Plat_stricmp(const char* a, const char* b)
{
#if defined(_WIN32)
    return _stricmp(a, b);
#else
    return strcasecmp(a, b);
#endif
}
