#include "gamebinding.h"

#include <string.h>

const GameEntityLayout g_GameEntityLayout = {
#if defined(__x86_64__)
    8, 12, 2, 3, 4,
#else
    4, 8, 2, 3, 4,
#endif
};

namespace
{
int ReadInt(const CBaseEntity* pEntity, size_t offset)
{
    int value;
    memcpy(&value, reinterpret_cast<const char*>(pEntity) + offset, sizeof(value));
    return value;
}

// Calls the entry at that position of the entity's virtual table. The game
// is built with g++ on both systems; on 32-bit Windows its member functions
// take the object in ECX and pop their own arguments (thiscall), which a
// fastcall function with an unused second register argument matches.
template <class Result, class... Args>
Result CallVirtual(CBaseEntity* pEntity, int slot, Args... args)
{
#if defined(_WIN32) && defined(__i386__)
    typedef Result(__attribute__((fastcall)) * Function)(CBaseEntity*, void*, Args...);
    Function* pTable = *reinterpret_cast<Function**>(pEntity);
    return pTable[slot](pEntity, nullptr, args...);
#else
    typedef Result (*Function)(CBaseEntity*, Args...);
    Function* pTable = *reinterpret_cast<Function**>(pEntity);
    return pTable[slot](pEntity, args...);
#endif
}
} // namespace

int GameEntityLifeState(const CBaseEntity* pEntity)
{
    return ReadInt(pEntity, g_GameEntityLayout.lifeStateOffset);
}

int GameEntityHealth(const CBaseEntity* pEntity)
{
    return ReadInt(pEntity, g_GameEntityLayout.healthOffset);
}

void GameEntitySetHealth(CBaseEntity* pEntity, int health)
{
    CallVirtual<void>(pEntity, g_GameEntityLayout.networkStateChangedSlot);
    memcpy(reinterpret_cast<char*>(pEntity) + g_GameEntityLayout.healthOffset, &health,
           sizeof(health));
}

bool GameEntityIsPlayer(CBaseEntity* pEntity)
{
    return CallVirtual<bool>(pEntity, g_GameEntityLayout.isPlayerSlot);
}

void GameEntityTeleport(CBaseEntity* pEntity, const Vector* pNewPosition, const QAngle* pNewAngles,
                        const Vector* pNewVelocity)
{
    CallVirtual<void>(pEntity, g_GameEntityLayout.teleportSlot, pNewPosition, pNewAngles,
                      pNewVelocity);
}
