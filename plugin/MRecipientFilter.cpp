/*
 * Collects client indices for a message or sound, either one by one or by testing every client
 * slot afresh.
 */
#include "MRecipientFilter.h"

#include "engine/edict.h"
#include "engine/eiface.h"
#include "game/iplayerinfo.h"
#include "vekplug.h"

namespace
{
bool IsConnectedHuman(int index, IPlayerInfoManager* pPlayerInfoManager)
{
    edict_t* pEdict = engine->PEntityOfEntIndex(index);
    if (!pEdict || pEdict->IsFree() || !pPlayerInfoManager)
        return false;
    IPlayerInfo* pInfo = pPlayerInfoManager->GetPlayerInfo(pEdict);
    // A bot can have player info too, so the fake-client test is what keeps it out.
    return pInfo && pInfo->IsPlayer() && !pInfo->IsFakeClient();
}
} // namespace

int MRecipientFilter::GetRecipientIndex(int slot) const
{
    return m_Recipients.IsValidIndex(slot) ? m_Recipients[slot] : -1;
}

void MRecipientFilter::AddRecipient(int iPlayer)
{
    if (m_Recipients.Find(iPlayer) < 0)
        m_Recipients.AddToTail(iPlayer);
}

void MRecipientFilter::AddAllPlayers(int iMaxClients, IPlayerInfoManager* pPlayerInfoManager)
{
    m_Recipients.RemoveAll();
    // Index 0 is the world entity; clients start at 1, and iMaxClients itself is a valid slot.
    for (int i = 1; i <= iMaxClients; ++i)
        if (IsConnectedHuman(i, pPlayerInfoManager))
            m_Recipients.AddToTail(i);
}
