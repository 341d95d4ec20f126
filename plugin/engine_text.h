// Texts the engine hands the plug-in: a null one is read as the empty text,
// so that none reaches a comparison or a %s.
#pragma once

inline const char* TextOrEmpty(const char* pszText)
{
    return pszText ? pszText : "";
}
