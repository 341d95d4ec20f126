/*
 * Builds the module's interface list from InterfaceReg constructors and searches it by name; the
 * newest entry comes first, so it wins when two share a name.
 */
#include "tier1/interface.h"

#include <string.h>

// A constant initializer, so it is in place before any static InterfaceReg links itself.
InterfaceReg* InterfaceReg::s_pInterfaceRegs = nullptr;

InterfaceReg::InterfaceReg(InstantiateInterfaceFn fn, const char* pName)
    : m_CreateFn(fn), m_pName(pName), m_pNext(s_pInterfaceRegs)
{
    s_pInterfaceRegs = this;
}

void* CreateInterface(const char* pName, int* pReturnCode)
{
    for (InterfaceReg* pReg = InterfaceReg::s_pInterfaceRegs; pReg; pReg = pReg->m_pNext)
    {
        if (strcmp(pReg->m_pName, pName) == 0)
        {
            if (pReturnCode)
                *pReturnCode = IFACE_OK;
            return pReg->m_CreateFn();
        }
    }
    if (pReturnCode)
        *pReturnCode = IFACE_FAILED;
    return nullptr;
}
