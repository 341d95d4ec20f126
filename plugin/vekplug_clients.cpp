// The client callbacks: a slot for each player who becomes active, freed when
// the player leaves, whether the plug-in is enabled or not.
#include "engine/edict.h"
#include "engine/eiface.h"
#include "engine_text.h"
#include "game/iplayerinfo.h"
#include "pluginplayer.h"
#include "tier0/dbg.h"
#include "tier0/platform.h"
#include "vekplug.h"
#include "vekplug_debug.h"

// Leaves the allow flag and the reject text unwritten, so the plug-in takes no part in deciding
// who may connect.
PLUGIN_RESULT CVEKPlugin::ClientConnect(bool*, edict_t*, const char*, const char*, char*, int)
{
    if (g_Vek_debug)
        DebugBanner("CVEKPlugin::ClientConnect\n");
    return PLUGIN_CONTINUE;
}

PLUGIN_RESULT CVEKPlugin::NetworkIDValidated(const char* pszUserName, const char* pszNetworkID)
{
    if (g_Vek_debug)
        DebugBanner("CVEKPlugin::NetworkIDValidated user:%s, id:%s\n", TextOrEmpty(pszUserName),
                    TextOrEmpty(pszNetworkID));
    return PLUGIN_CONTINUE;
}

void CVEKPlugin::ClientPutInServer(edict_t*, const char* playername)
{
    if (DebugOutput())
        DebugBanner("CVEKPlugin::ClientPutInServer: %s\n", TextOrEmpty(playername));
}

void CVEKPlugin::ClientActive(edict_t* pEntity)
{
    if (DebugOutput())
        DebugBanner("CVEKPlugin::ClientActive\n");
    if (!pEntity || pEntity->IsFree() || !playerinfomanager)
        return;

    // A player made active again keeps the slot it holds, bound afresh.
    CPluginPlayer* pPlayer = FindPlayer(pEntity, 0);
    if (!pPlayer)
        pPlayer = GetUnusedPlayer();
    // With all slots taken the player goes without one, and the camping check, which walks the
    // slots, passes that player by.
    if (!pPlayer)
    {
        Msg("CVEKPlugin::ClientActive NO FREE PLAYERS!!");
        return;
    }
    // Clear must come first, as it wipes what the setters below store. It also zeroes both camping
    // counters, so a player made active again with 2 detections starts from 0.
    pPlayer->Clear();
    pPlayer->SetActive(true);
    pPlayer->SetEnt(pEntity);
    pPlayer->SetUserId(engine->GetPlayerUserId(pEntity));
    pPlayer->SetBot(EdictIsFakeClient(pEntity));
}

void CVEKPlugin::ClientSettingsChanged(edict_t*) {}

void CVEKPlugin::SetCommandClient(int index)
{
    m_iClientCommandIndex = index;
}

int CVEKPlugin::GetCommandIndex()
{
    return m_iClientCommandIndex;
}

void CVEKPlugin::ClientDisconnect(edict_t* pEntity)
{
    if (DebugOutput())
        DebugBanner("CVEKPlugin::ClientDisconnect\n");
    if (!pEntity || pEntity->IsFree())
        return;

    // By user id when the engine knows one, else by edict.
    IPlayerInfo* pInfo = playerinfomanager ? playerinfomanager->GetPlayerInfo(pEntity) : nullptr;
    // Without player information the id is 0, which makes FindPlayer compare edicts instead.
    int userid = pInfo ? pInfo->GetUserID() : 0;
    CPluginPlayer* pPlayer = FindPlayer(pEntity, static_cast<unsigned int>(userid));
    if (pPlayer)
        pPlayer->Clear();
}

// A nonzero userid decides alone and pEdict is ignored. With userid 0 a null pEdict would match
// the first free slot, whose edict is null too, so ClientActive and ClientDisconnect turn a null
// edict away before calling.
CPluginPlayer* CVEKPlugin::FindPlayer(const edict_t* pEdict, unsigned int userid) const
{
    for (int i = 0; i < m_iPlayerCount; ++i)
    {
        CPluginPlayer& player = m_pPlayers[i];
        bool match = userid != 0 ? static_cast<unsigned int>(player.GetUserId()) == userid
                                 : player.GetEnt() == pEdict;
        if (match)
            return &player;
    }
    return nullptr;
}

// A count of zero is not an error, since there is nothing to walk. CheckPlayers asks this before
// it indexes the array.
bool CVEKPlugin::SlotArrayMissing() const
{
    if (m_iPlayerCount <= 0 || m_pPlayers)
        return false;
    if (g_Vek_debug)
        Msg("VEK error. Invalid EntIndex: %d\n", 0);
    return true;
}

// Free means no edict, whatever the active flag says: Clear releases a slot and SetEnt with an
// edict takes it.
CPluginPlayer* CVEKPlugin::GetUnusedPlayer() const
{
    for (int i = 0; i < m_iPlayerCount; ++i)
        if (m_pPlayers[i].IsBad())
            return &m_pPlayers[i];
    return nullptr;
}

// A player without information or network ID counts as real. The result feeds the slot's bot flag,
// whereas the camping check asks the player information through IsFakeClient.
bool CVEKPlugin::EdictIsFakeClient(edict_t* pEdict) const
{
    IPlayerInfo* pInfo =
        pEdict && playerinfomanager ? playerinfomanager->GetPlayerInfo(pEdict) : nullptr;
    const char* pszId = pInfo ? pInfo->GetNetworkIDString() : nullptr;
    if (!pszId)
        return false;
    bool fake = Plat_stricmp(pszId, "BOT") == 0;
    // Both texts hold a single %s, so the one name argument fits whichever is chosen.
    if (g_Vek_debug)
        Msg(fake ? "CVEKPlugin::EdictIsFakeClient: Found a fake client, %s\n"
                 : "CVEKPlugin::EdictIsFakeClient: Found a real client, %s\n",
            TextOrEmpty(pInfo->GetName()));
    return fake;
}
