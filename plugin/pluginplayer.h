// The plug-in's record of one player slot: the player's edict and what the
// engine and the game say about that player, and the two camping counters.
#pragma once

#include "mathlib/vector.h"

struct edict_t;
class CBaseEntity;
class IPlayerInfo;

class CPluginPlayer
{
public:
    // A free slot.
    CPluginPlayer();

    // Frees the slot; the last position read stays.
    void Clear();

    // Binds the slot to the player in pEdict: the game entity behind it and
    // the player information of the engine's player-info manager.
    void SetEnt(edict_t* pEdict);

    void SetUserId(int userid) { m_iUserId = userid; }
    int GetUserId() const { return m_iUserId; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    void SetBot(bool bot) { m_bBot = bot; }
    bool IsBot() const { return m_bBot; }

    edict_t* GetEnt() const { return m_pEdict; }
    CBaseEntity* GetBaseEnt() const { return m_pBaseEnt; }
    // True when the slot is free.
    bool IsBad() const { return m_pEdict == nullptr; }

    // The network ID ("BOT" for bots); empty without player information or
    // when it reports none.
    const char* GetSteamId() const;
    bool IsFakeClient() const;
    bool IsAlive() const;

    // The collision origin, read afresh and kept; the position kept last when
    // the edict holds no server entity or that has no collideable.
    Vector GetVec();
    // The player information's absolute origin; without player information
    // the position GetVec kept last.
    Vector GetAbsOrigin() const;

    // A detection inside a camp sphere: true, and the counter back at 0, when
    // it reaches trigs. A miss takes one detection back.
    bool IsCamper(int trigs);
    void NotCamping();
    // The same for the slap counter.
    bool IsSerialCamper(int trigs);
    void NotSerialCamping();
    void CampingReset();

    // Takes amount from the player's health. True, with the health untouched,
    // when nothing would be left: the player is to be killed instead.
    bool TakeHealth(int amount);

private:
    // The end-to-end tests read the counters.
    friend class CPluginPlayerTestAccess;

    edict_t* m_pEdict;
    CBaseEntity* m_pBaseEnt;
    CBaseEntity* m_pPlayer;
    IPlayerInfo* m_pPlayerInfo;
    int m_iUserId;
    bool m_bActive;
    bool m_bBot;
    Vector m_vecPos;
    int m_iCampCount;
    int m_iSerialCampCount;
};
