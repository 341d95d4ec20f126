// The game's player-information interface.
#pragma once

#include "mathlib/vector.h"

struct edict_t;
class CGlobalVars;

#define INTERFACEVERSION_PLAYERINFOMANAGER "PlayerInfoManager002"

class IPlayerInfo
{
public:
    virtual const char* GetName() = 0;
    virtual int GetUserID() = 0;
    virtual const char* GetNetworkIDString() = 0;
    virtual bool IsPlayer() = 0;
    virtual bool IsFakeClient() = 0;
    virtual Vector GetAbsOrigin() = 0;

protected:
    ~IPlayerInfo() = default;
};

class IPlayerInfoManager
{
public:
    // The information of the player behind the edict, or null.
    virtual IPlayerInfo* GetPlayerInfo(edict_t* pEdict) = 0;
    virtual CGlobalVars* GetGlobalVars() = 0;

protected:
    ~IPlayerInfoManager() = default;
};
