/*
 * Keeps interface pointers by factory side and version, and hides withheld ones from lookups.
 */
#include "interface_table.h"

namespace sim
{

void InterfaceTable::Add(FactorySide side, const char* version, void* pInterface)
{
    m_entries.push_back({side, version, pInterface, false});
}

bool InterfaceTable::Withhold(const std::string& version)
{
    bool known = false;
    // The loop does not stop at the first match, since both sides may list the same version.
    for (Entry& entry : m_entries)
    {
        if (entry.version == version)
        {
            entry.withheld = true;
            known = true;
        }
    }
    return known;
}

void* InterfaceTable::Find(FactorySide side, const char* version) const
{
    // Comparing a std::string with a null pointer is undefined, so null is answered first.
    if (!version)
        return nullptr;
    for (const Entry& entry : m_entries)
    {
        if (entry.side == side && entry.version == version)
            return entry.withheld ? nullptr : entry.pInterface;
    }
    return nullptr;
}

} // namespace sim
