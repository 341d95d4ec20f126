/*
 * Runs console lines against the registered variables and commands and records the outcome in the
 * transcript. Execute handles the built-in list first, then looks the name up with Find and either
 * dispatches a command or reads or sets a variable. The bases are borrowed pointers, so they must
 * be forgotten before they are destroyed.
 */
#include "console.h"

#include <algorithm>
#include <string.h>

#include "tier0/platform.h"
#include "tier1/convar.h"
#include "words.h"

namespace sim
{
namespace
{
const char* KindOf(const ConCommandBase* pBase)
{
    return pBase->IsCommand() ? "command" : "cvar";
}

std::string Described(const ConCommandBase* pBase)
{
    return Escaped(pBase->GetName()) + ' ' + KindOf(pBase) +
           " flags=" + std::to_string(pBase->GetFlags());
}

bool NameBefore(const ConCommandBase* pA, const ConCommandBase* pB)
{
    int order = Plat_stricmp(pA->GetName(), pB->GetName());
    // Names that differ only in case are ordered by their bytes, so "Foo" comes before "foo"
    // whatever the registration order.
    return order != 0 ? order < 0 : strcmp(pA->GetName(), pB->GetName()) < 0;
}
} // namespace

void Console::RegisterConCommandBase(ConCommandBase* pCommandBase)
{
    if (!pCommandBase)
        return;
    m_bases.push_back(pCommandBase);
    m_transcript.Add("register", Described(pCommandBase));
}

ConCommandBase* Console::Find(const std::string& name) const
{
    // The first base registered wins when several names match.
    for (ConCommandBase* pBase : m_bases)
    {
        if (Plat_stricmp(pBase->GetName(), name.c_str()) == 0)
            return pBase;
    }
    return nullptr;
}

void Console::Execute(const std::vector<std::string>& words)
{
    if (words.empty())
        return;
    // Tested before the lookup, so a registered base of this name is not reached from here.
    if (Plat_stricmp(words[0].c_str(), "cvarlist") == 0)
    {
        List();
        return;
    }
    ConCommandBase* pBase = Find(words[0]);
    if (!pBase)
    {
        m_transcript.Add("unknown", Quoted(words[0]));
        return;
    }
    if (pBase->IsCommand())
    {
        // Dispatch passes no arguments, so the callback fetches them through Arguments while it
        // runs. For the words "give", "a", "1" it sees "a" and "1".
        m_arguments.assign(words.begin() + 1, words.end());
        static_cast<ConCommand*>(pBase)->Dispatch();
        m_arguments.clear();
        return;
    }
    // The cast is unchecked and relies on whatever is not a command being a ConVar.
    ConVar* pVar = static_cast<ConVar*>(pBase);
    if (words.size() == 1)
        m_transcript.Add("value", Escaped(pVar->GetName()) + ' ' + Quoted(pVar->GetString()));
    else
        pVar->SetValue(JoinWords(words, 1).c_str());
}

void Console::List()
{
    // A copy is sorted because Find depends on m_bases staying in registration order.
    std::vector<ConCommandBase*> sorted = m_bases;
    std::stable_sort(sorted.begin(), sorted.end(), NameBefore);
    for (const ConCommandBase* pBase : sorted)
    {
        const char* pValue =
            pBase->IsCommand() ? "" : static_cast<const ConVar*>(pBase)->GetString();
        m_transcript.Add("cvarlist", Described(pBase) + ' ' + Quoted(pValue) + ' ' +
                                         Quoted(pBase->GetHelpText()));
    }
}

} // namespace sim
