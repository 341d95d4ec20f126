// The game's player-information manager: the global-variables block, and
// each client's player information.
#pragma once

#include "game/globalvars.h"
#include "game/iplayerinfo.h"
#include "world.h"

namespace sim
{

class PlayerInfoManager final : public IPlayerInfoManager
{
public:
    PlayerInfoManager(CGlobalVars& globals, const World& world) : m_globals(globals), m_world(world)
    {
    }

    // The information of the client holding the edict, whatever the edict's
    // flags say; null for an edict holding no client or one whose
    // information is switched off.
    IPlayerInfo* GetPlayerInfo(edict_t* pEdict) override
    {
        Client* pClient = m_world.ClientOf(pEdict);
        return pClient && pClient->HasPlayerInfo() ? pClient : nullptr;
    }
    CGlobalVars* GetGlobalVars() override { return &m_globals; }

private:
    CGlobalVars& m_globals;
    const World& m_world;
};

} // namespace sim
