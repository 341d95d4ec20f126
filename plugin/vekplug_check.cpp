// The timed camping check with its warnings and slaps, and the
// advertisement, both run from the frame callback.
#include <math.h>

#include "admins.h"
#include "engine/eiface.h"
#include "game/globalvars.h"
#include "gamebinding.h"
#include "mapdata.h"
#include "pluginplayer.h"
#include "vekplug.h"
#include "vstdlib/random.h"

namespace
{
// A double, so that the due time is the stamp plus the period in double,
// never rounded to a float first.
const double s_dAdvertPeriod = 600.0;
const char s_szAdvert[] = "vekplugin @ " VEK_ADVERT_URL;

const unsigned int s_iSlapShakeStrength = 2;
const int s_iSlapPushStrength = 3;

// A whole-number velocity component drawn between the two bounds.
float RandomWholeFloat(int low, int high)
{
    return floorf(RandomFloat(static_cast<float>(low), static_cast<float>(high)));
}
} // namespace

void CVEKPlugin::GameFrame(bool simulating)
{
    if (!simulating || !g_Vek || !gpGlobals)
        return;

    // Each interval starts at the frame that ran the last check.
    const float now = gpGlobals->curtime;
    if (now > m_flLastCampCheck + g_Vek_campinterval)
    {
        m_flLastCampCheck = now;
        if (!CheckPlayers())
            return;
    }
    AdvertiseIfDue(now);
}

bool CVEKPlugin::CheckPlayers()
{
    if (SlotArrayMissing())
        return false;
    for (int i = 0; i < m_iPlayerCount; ++i)
    {
        CPluginPlayer& player = m_pPlayers[i];
        if (player.IsAlive() && player.IsActive() && !player.IsFakeClient())
            CheckPlayer(player);
    }
    return true;
}

void CVEKPlugin::CheckPlayer(CPluginPlayer& player)
{
    // Without a store (a server activated again after a level ended) nobody
    // stands in a sphere.
    const Vector pos = player.GetVec();
    if (!m_pMapData || !m_pMapData->IsWithinRadius(pos, g_Vek_campradius))
    {
        player.NotCamping();
        player.NotSerialCamping();
        return;
    }

    // Admins are told, and then treated like everyone else.
    if (m_pAdmins && m_pAdmins->IsAdmin(player.GetSteamId()))
        SayTextToPlayer(&player, "Camping!\n");
    if (player.IsCamper(g_Vek_anticamptrigs))
        WarnCamper(player);
    if (player.IsSerialCamper(g_Vek_antiserialcamptrigs))
        PunishSerialCamper(player, pos);
}

void CVEKPlugin::WarnCamper(CPluginPlayer& player)
{
    SayTextToPlayer(&player, "Get a move on! That's a camping spot!\n");
    // Half-Life 2: Deathmatch has no drop: the player is made to switch
    // weapons instead.
    if (m_iGame == GAME_HL2MP)
    {
        engine->ClientCommand(player.GetEnt(), "use weapon_crowbar");
        engine->ClientCommand(player.GetEnt(), "use weapon_stunstick");
    }
    else
        engine->ClientCommand(player.GetEnt(), "drop");
}

void CVEKPlugin::PunishSerialCamper(CPluginPlayer& player, Vector pos)
{
    PlaySoundToAll(&player, RandomInt(0, 1) == 1 ? slap_sound_a : slap_sound_b, pos);
    SayTextToPlayer(&player, "Take that! Camper!\n");
    ShakePlayer(&player, s_iSlapShakeStrength);
    if (m_iGame != GAME_DOD)
        SlapPlayer(&player, s_iSlapPushStrength);
    // A slap that would leave no health kills instead.
    if (player.TakeHealth(g_Vek_antiserialcamphurties))
        engine->ClientCommand(player.GetEnt(), "kill");
}

void CVEKPlugin::SlapPlayer(CPluginPlayer* pPlayer, int strength) const
{
    Vector origin = pPlayer->GetAbsOrigin();
    // The three draws in this order: x, y, z.
    const float x = RandomWholeFloat(-1000 * strength, 1000 * strength);
    const float y = RandomWholeFloat(-1000 * strength, 1000 * strength);
    const float z = RandomWholeFloat(50 * strength, 150 * strength);
    Vector velocity(x, y, z);
    GameEntityTeleport(pPlayer->GetBaseEnt(), &origin, nullptr, &velocity);
}

void CVEKPlugin::AdvertiseIfDue(float now)
{
    if (now > m_flLastAdvert + s_dAdvertPeriod)
    {
        m_flLastAdvert = now;
        SayTextToAll(s_szAdvert);
    }
}
