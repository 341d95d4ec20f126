/*
 * Ties one player slot to the edict, the game entity behind it and the player information, and
 * keeps two counters of camping detections. SetEnt resolves the pointers and the other methods
 * read what it stored. Health and life state go through the game binding, the position through the
 * edict's collideable. Both counters share one pair of helpers: a detection adds one, a miss takes
 * one off.
 */
#include "pluginplayer.h"

#include <limits.h>
#include <stdint.h>

#include "engine/edict.h"
#include "engine_text.h"
#include "game/iplayerinfo.h"
#include "gamebinding.h"
#include "vekplug.h"

namespace
{
// With trigs 3 and count 0, successive calls leave 1, then 2, then reach 3, return true and put
// the count back at 0. A trigs of 1 or less is met on each call.
bool CountDetection(int& count, int trigs)
{
    int next = count + 1;
    if (next >= trigs)
    {
        count = 0;
        return true;
    }
    count = next;
    return false;
}

void CountMiss(int& count)
{
    if (count != 0)
        --count;
}
} // namespace

CPluginPlayer::CPluginPlayer()
{
    Clear();
}

void CPluginPlayer::Clear()
{
    m_pEdict = nullptr;
    m_pBaseEnt = nullptr;
    m_pPlayer = nullptr;
    m_pPlayerInfo = nullptr;
    m_iUserId = 0;
    m_bActive = false;
    m_bBot = false;
    m_iCampCount = 0;
    m_iSerialCampCount = 0;
}

void CPluginPlayer::SetEnt(edict_t* pEdict)
{
    m_pEdict = pEdict;
    IServerUnknown* pUnknown = pEdict ? pEdict->GetUnknown() : nullptr;
    m_pBaseEnt = pUnknown ? pUnknown->GetBaseEntity() : nullptr;
    // Without a game entity the pointer stays null and the binding is not asked.
    m_pPlayer = m_pBaseEnt && GameEntityIsPlayer(m_pBaseEnt) ? m_pBaseEnt : nullptr;
    m_pPlayerInfo = playerinfomanager ? playerinfomanager->GetPlayerInfo(pEdict) : nullptr;
}

const char* CPluginPlayer::GetSteamId() const
{
    return m_pPlayerInfo ? TextOrEmpty(m_pPlayerInfo->GetNetworkIDString()) : "";
}

bool CPluginPlayer::IsFakeClient() const
{
    return m_pPlayerInfo && m_pPlayerInfo->IsFakeClient();
}

bool CPluginPlayer::IsAlive() const
{
    return m_pBaseEnt && GameEntityLifeState(m_pBaseEnt) == 0;
}

Vector CPluginPlayer::GetVec()
{
    IServerUnknown* pEntity = m_pEdict ? m_pEdict->GetIServerEntity() : nullptr;
    ICollideable* pCollideable = pEntity ? pEntity->GetCollideable() : nullptr;
    if (pCollideable)
        m_vecPos = pCollideable->GetCollisionOrigin();
    return m_vecPos;
}

Vector CPluginPlayer::GetAbsOrigin() const
{
    return m_pPlayerInfo ? m_pPlayerInfo->GetAbsOrigin() : m_vecPos;
}

bool CPluginPlayer::IsCamper(int trigs)
{
    return CountDetection(m_iCampCount, trigs);
}

void CPluginPlayer::NotCamping()
{
    CountMiss(m_iCampCount);
}

bool CPluginPlayer::IsSerialCamper(int trigs)
{
    return CountDetection(m_iSerialCampCount, trigs);
}

void CPluginPlayer::NotSerialCamping()
{
    CountMiss(m_iSerialCampCount);
}

void CPluginPlayer::CampingReset()
{
    m_iCampCount = 0;
    m_iSerialCampCount = 0;
}

// Needs a bound game entity, as the pointer goes to the binding unchecked; the camping check gets
// here after IsAlive has tested it. Health 100 less 51 stores 49, while health 51 leaves 0 and
// returns true.
bool CPluginPlayer::TakeHealth(int amount)
{
    // In 64 bits, so that no amount the console allows overflows; a raise
    // stops at the largest health an int holds.
    const int health = GameEntityHealth(m_pBaseEnt);
    const int64_t left = static_cast<int64_t>(health) - amount;
    if (left <= 0)
        return true;
    if (left != health)
        GameEntitySetHealth(m_pBaseEnt, left > INT_MAX ? INT_MAX : static_cast<int>(left));
    return false;
}
