// The interface registry: each module lists the interfaces it offers by
// version string, and its exported CreateInterface hands them out.
#pragma once

#include "tier0/platform.h"

typedef void* (*CreateInterfaceFn)(const char* pName, int* pReturnCode);
typedef void* (*InstantiateInterfaceFn)();

enum
{
    IFACE_OK = 0,
    IFACE_FAILED
};

class InterfaceReg
{
public:
    // Links the entry at the front of the module's list.
    InterfaceReg(InstantiateInterfaceFn fn, const char* pName);

    InstantiateInterfaceFn m_CreateFn;
    const char* m_pName;
    InterfaceReg* m_pNext;

    static InterfaceReg* s_pInterfaceRegs;
};

// Registers the one object globalVarName as interfaceName under versionName.
#define EXPOSE_SINGLE_INTERFACE_GLOBALVAR(className, interfaceName, versionName, globalVarName)    \
    static void* __Create##className##interfaceName##_interface()                                  \
    {                                                                                              \
        return static_cast<interfaceName*>(&globalVarName);                                        \
    }                                                                                              \
    static InterfaceReg __g_Create##className##interfaceName##_reg(                                \
        __Create##className##interfaceName##_interface, versionName)

// Exact, case-sensitive lookup; stores IFACE_OK or IFACE_FAILED in
// *pReturnCode when it is not null.
DLL_EXPORT void* CreateInterface(const char* pName, int* pReturnCode);
