// The game's player-information manager: the global-variables block; no
// players yet.
#pragma once

#include "game/globalvars.h"
#include "game/iplayerinfo.h"

namespace sim
{

class PlayerInfoManager final : public IPlayerInfoManager
{
public:
    explicit PlayerInfoManager(CGlobalVars& globals) : m_globals(globals) {}

    IPlayerInfo* GetPlayerInfo(edict_t*) override { return nullptr; }
    CGlobalVars* GetGlobalVars() override { return &m_globals; }

private:
    CGlobalVars& m_globals;
};

} // namespace sim
