/*
 * Keeps console variables and commands in one linked list and holds each variable's value as text,
 * float and int together. Constructors link objects into the list, and OneTimeInit later hands the
 * ones not yet registered to an accessor. Every change of a variable ends in the text form of
 * SetValue, which clamps, stores all three forms and then calls the change callback. Reads and
 * writes go through m_pParent, which Create points at the variable itself.
 */
#include "tier1/convar.h"

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

ConCommandBase* ConCommandBase::s_pConCommandBases = nullptr;

namespace
{
char* CopyString(const char* pText)
{
    size_t length = strlen(pText) + 1;
    char* pCopy = new char[length];
    memcpy(pCopy, pText, length);
    return pCopy;
}

// Converting a float outside the range of int is undefined, so such values are pinned to the
// nearest limit and NaN becomes 0.
int SaturatingInt(float value)
{
    if (isnan(value))
        return 0;
    // INT_MAX itself has no exact float. The largest float below this bound is 2147483520, which
    // converts without trouble.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

// The name and help text are kept as pointers, not copied, so both strings must outlive the
// object.
ConCommandBase::ConCommandBase(const char* pName, const char* pHelpString, int flags)
    : m_pNext(s_pConCommandBases), m_bRegistered(false), m_pszName(pName),
      m_pszHelpString(pHelpString ? pHelpString : ""), m_nFlags(flags)
{
    s_pConCommandBases = this;
}

ConCommandBase::~ConCommandBase()
{
    // ppLink points at the link rather than the object, so the head of the list and a middle entry
    // are unlinked the same way.
    for (ConCommandBase** ppLink = &s_pConCommandBases; *ppLink; ppLink = &(*ppLink)->m_pNext)
    {
        if (*ppLink == this)
        {
            *ppLink = m_pNext;
            break;
        }
    }
}

const char* ConCommandBase::GetName() const
{
    return m_pszName;
}

const char* ConCommandBase::GetHelpText() const
{
    return m_pszHelpString;
}

int ConCommandBase::GetFlags() const
{
    return m_nFlags;
}

void ConCommandBase::AddFlags(int flags)
{
    m_nFlags |= flags;
}

bool ConCommandBase::IsRegistered() const
{
    return m_bRegistered;
}

ConCommandBase* ConCommandBase::GetNext() const
{
    return m_pNext;
}

void ConCommandBase::SetNext(ConCommandBase* pNext)
{
    m_pNext = pNext;
}

ConCommandBase* ConCommandBase::GetCommands()
{
    return s_pConCommandBases;
}

void ConCommandBaseMgr::OneTimeInit(IConCommandBaseAccessor* pAccessor)
{
    ConCommandBase* pBase = ConCommandBase::s_pConCommandBases;
    while (pBase)
    {
        // The accessor may unlink the base, so its successor is taken first.
        ConCommandBase* pNext = pBase->m_pNext;
        // The flag makes repeated calls harmless: a later call registers only what was linked
        // since.
        if (!pBase->m_bRegistered)
        {
            pAccessor->RegisterConCommandBase(pBase);
            pBase->m_bRegistered = true;
        }
        pBase = pNext;
    }
}

ConVar::ConVar(const char* pName, const char* pDefaultValue, int flags, const char* pHelpString,
               FnChangeCallback callback)
    : ConCommandBase(pName, pHelpString, flags)
{
    Create(pDefaultValue, false, 0.0f, false, 0.0f, callback);
}

ConVar::ConVar(const char* pName, const char* pDefaultValue, int flags, const char* pHelpString,
               bool bMin, float fMin, bool bMax, float fMax, FnChangeCallback callback)
    : ConCommandBase(pName, pHelpString, flags)
{
    Create(pDefaultValue, bMin, fMin, bMax, fMax, callback);
}

// The default is stored as given, neither clamped nor announced to the callback. m_pszDefaultValue
// stays the caller's pointer, while m_pszString is a copy the variable owns and frees.
void ConVar::Create(const char* pDefaultValue, bool bMin, float fMin, bool bMax, float fMax,
                    FnChangeCallback callback)
{
    m_pParent = this;
    m_pszDefaultValue = pDefaultValue;
    m_pszString = CopyString(pDefaultValue);
    m_fValue = strtof(pDefaultValue, nullptr);
    m_nValue = SaturatingInt(m_fValue);
    m_bHasMin = bMin;
    m_fMinVal = fMin;
    m_bHasMax = bMax;
    m_fMaxVal = fMax;
    m_fnChangeCallback = callback;
}

ConVar::~ConVar()
{
    delete[] m_pszString;
}

bool ConVar::IsCommand() const
{
    return false;
}

void ConVar::AddFlags(int flags)
{
    // The base version is named explicitly because m_pParent is normally this object, and a plain
    // AddFlags call would recurse without end.
    m_pParent->ConCommandBase::AddFlags(flags);
}

float ConVar::GetFloat() const
{
    return m_pParent->m_fValue;
}

int ConVar::GetInt() const
{
    return m_pParent->m_nValue;
}

const char* ConVar::GetString() const
{
    return m_pParent->m_pszString;
}

const char* ConVar::GetDefault() const
{
    return m_pParent->m_pszDefaultValue;
}

// A value that is not a number lies within no bounds and becomes the minimum.
bool ConVar::ClampValue(float& value) const
{
    // Written as a negated >= because comparisons with NaN are false; a plain < would let NaN
    // through.
    if (m_bHasMin && !(value >= m_fMinVal))
    {
        value = m_fMinVal;
        return true;
    }
    if (m_bHasMax && value > m_fMaxVal)
    {
        value = m_fMaxVal;
        return true;
    }
    return false;
}

void ConVar::SetValue(const char* pValue)
{
    if (m_pParent != this)
    {
        m_pParent->SetValue(pValue);
        return;
    }

    float newValue = strtof(pValue, nullptr);
    char clampedText[64];
    // The text is replaced only when the value was clamped; otherwise it is kept exactly as
    // passed. With a maximum of 10, "12" becomes "10.000000" while "7" stays "7".
    if (ClampValue(newValue))
    {
        snprintf(clampedText, sizeof(clampedText), "%f", static_cast<double>(newValue));
        pValue = clampedText;
    }
    // Text is compared, not numbers, so going from "1" to "1.0" counts as a change and calls the
    // callback.
    if (strcmp(pValue, m_pszString) == 0)
        return;

    // The old text stays allocated until the callback returns, since the callback receives it. The
    // new values are already in place by then, so the callback reads the new state from the
    // variable.
    char* pOldString = m_pszString;
    m_pszString = CopyString(pValue);
    m_fValue = newValue;
    m_nValue = SaturatingInt(newValue);
    if (m_fnChangeCallback)
        m_fnChangeCallback(this, pOldString);
    delete[] pOldString;
}

void ConVar::SetValue(float value)
{
    char text[64];
    // Six decimals are kept, and the number is parsed back from this text: 0.5 is stored as
    // "0.500000", and 0.0000001 ends up as 0.
    snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    SetValue(text);
}

void ConVar::SetValue(int value)
{
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    SetValue(text);
}

ConCommand::ConCommand(const char* pName, FnCommandCallback callback, const char* pHelpString,
                       int flags, FnCommandCompletionCallback)
    : ConCommandBase(pName, pHelpString, flags), m_fnCommandCallback(callback)
{
}

bool ConCommand::IsCommand() const
{
    return true;
}

void ConCommand::Dispatch()
{
    if (m_fnCommandCallback)
        m_fnCommandCallback();
}
