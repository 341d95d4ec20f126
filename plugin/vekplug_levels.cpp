// The level lifecycle: what each map makes, replaces and frees.
#include <initializer_list>

#include "admins.h"
#include "engine/IEngineSound.h"
#include "engine/eiface.h"
#include "engine/igameevents.h"
#include "engine_text.h"
#include "game/globalvars.h"
#include "mapdata.h"
#include "pluginplayer.h"
#include "tier0/dbg.h"
#include "vekplug.h"
#include "vekplug_debug.h"

namespace
{
const char s_szBeamSprite[] = "sprites/orangelight1.vmt";
} // namespace

void CVEKPlugin::LevelInit(const char* pMapName)
{
    // A level without a name uses the marker file of the empty name.
    pMapName = TextOrEmpty(pMapName);
    if (DebugOutput())
        Msg("CVEKPlugin::LevelInit: Level \"%s\" has been loaded\n", pMapName);
    // Subscribed anew for each level, since LevelShutdown withdraws the listener.
    gameeventmanager->AddListener(this, "round_start", true);
    LoadMapData(pMapName);
    LoadAdmins();
}

// LevelInit calls this without a caller, vek_loadvecs with one; only the chat reply depends on it.
// A failed read still leaves a store object in m_pMapData, so the commands that need a store keep
// running.
void CVEKPlugin::LoadMapData(const char* pszMapName, const CPluginPlayer* pCaller)
{
    FreeMapData();
    m_pMapData = new CMapData;
    Msg("CVEKPlugin::LevelInit: Loading mapdata for %s.\n", pszMapName);
    const bool loaded = m_pMapData->Read(m_szConfigFolder, pszMapName);
    if (pCaller)
        SayTextToPlayer(pCaller, loaded ? "VEKPlugin: Mapdata load OK.\n"
                                        : "VEKPlugin: Mapdata load failed.\n");
    Msg(loaded ? "CVEKPlugin::LevelInit: Mapdata load OK.\n"
               : "CVEKPlugin::LevelInit: Mapdata load failed.\n");
}

// Replaces the list at each level start, so edits to the file count from the next map. The list
// object stays even when the read fails.
void CVEKPlugin::LoadAdmins()
{
    delete m_pAdmins;
    m_pAdmins = new CAdmins;
    Msg("CVEKPlugin::LevelInit: Loading vek_admins.cfg\n");
    if (m_pAdmins->Read(m_szConfigFolder, "vek_admins.cfg"))
        Msg("CVEKPlugin::LevelInit: vek_admins.cfg load OK.\n");
    else
        Msg("CVEKPlugin::LevelInit: vek_admins.cfg load failed.\n");
}

void CVEKPlugin::ServerActivate(edict_t*, int edictCount, int clientMax)
{
    // A negative client maximum from the engine gives no slots.
    FreePlayers();
    m_iPlayerCount = clientMax > 0 ? clientMax : 0;
    // With a count of 0 this is an empty array but not a null pointer.
    m_pPlayers = new CPluginPlayer[m_iPlayerCount];

    if (DebugOutput())
        Msg("CVEKPlugin::ServerActivate: edictCount:%i; clientMax:%i\n", edictCount, clientMax);

    // DrawMarkerBeam passes this index to the beam effect, so it has to be set before any marker
    // is drawn.
    iBeamFXModelVec = engine->PrecacheModel(s_szBeamSprite, true);
    for (const char* pszSound : {slap_sound_a, slap_sound_b, vec_add_sound, vec_del_sound})
        esounds->PrecacheSound(pszSound, true);

    // Both stamps start at the present time, so the time elapsed since them counts from this
    // activation. Without the globals they keep their old values.
    if (gpGlobals)
    {
        m_flLastCampCheck = gpGlobals->curtime;
        m_flLastAdvert = gpGlobals->curtime;
    }
}

// The admin list outlives the level: LoadAdmins replaces it and FreeLevelObjects frees it.
void CVEKPlugin::LevelShutdown()
{
    if (DebugOutput())
        DebugBanner("CVEKPlugin::LevelShutdown\n");
    // Markers added since the last save are dropped with the store.
    FreePlayers();
    FreeMapData();
    gameeventmanager->RemoveListener(this);
}

void CVEKPlugin::FreePlayers()
{
    // The pointer and the count change together, so a loop bounded by m_iPlayerCount never reaches
    // freed slots. Deleting null does nothing, which lets this run before the first activation.
    delete[] m_pPlayers;
    m_pPlayers = nullptr;
    m_iPlayerCount = 0;
}

void CVEKPlugin::FreeMapData()
{
    delete m_pMapData;
    m_pMapData = nullptr;
}

// Goes further than LevelShutdown by freeing the admin list too, but leaves the event subscription
// alone.
void CVEKPlugin::FreeLevelObjects()
{
    FreePlayers();
    FreeMapData();
    delete m_pAdmins;
    m_pAdmins = nullptr;
}
