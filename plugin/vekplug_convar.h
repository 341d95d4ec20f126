// Registration of the module's console variables and commands.
#pragma once

#include "tier1/interface.h"

// Takes the engine's console-variable interface from the factory and hands
// it every variable and command of the module, each with the plug-in flag.
// Registers nothing, silently, when the engine has no such interface.
void InitCVars(CreateInterfaceFn cvarFactory);
