// The engine's console-variable interface.
#pragma once

class ConCommandBase;

#define VENGINE_CVAR_INTERFACE_VERSION "VEngineCvar002"

class ICvar
{
public:
    // Makes a module's variable or command known to the console.
    virtual void RegisterConCommandBase(ConCommandBase* pCommandBase) = 0;

protected:
    ~ICvar() = default;
};
