/*
 * Fetches the engine's console-variable interface and passes the module's variables and commands
 * to it through one accessor, flagged on the way.
 */
#include "vekplug_convar.h"

#include "icvar.h"
#include "tier1/convar.h"

namespace
{
ICvar* s_pCVar = nullptr;
}

class CPluginConVarAccessor final : public IConCommandBaseAccessor
{
public:
    bool RegisterConCommandBase(ConCommandBase* pCommand) override
    {
        pCommand->AddFlags(FCVAR_PLUGIN);
        // Cuts the link into the module's list before the engine takes the object.
        pCommand->SetNext(nullptr);
        s_pCVar->RegisterConCommandBase(pCommand);
        return true;
    }
};

CPluginConVarAccessor g_ConVarAccessor;

void InitCVars(CreateInterfaceFn cvarFactory)
{
    s_pCVar = static_cast<ICvar*>(cvarFactory(VENGINE_CVAR_INTERFACE_VERSION, nullptr));
    if (!s_pCVar)
        return;
    // The accessor uses s_pCVar unchecked, so it must be set by now.
    ConCommandBaseMgr::OneTimeInit(&g_ConVarAccessor);
}
