// The client console commands: the settings dump for everyone, and the
// marker commands for admins. Every command word is answered stop, also when
// the caller may not use it.
#include "admins.h"
#include "engine/edict.h"
#include "engine/eiface.h"
#include "engine_text.h"
#include "game/IEffects.h"
#include "game/globalvars.h"
#include "mapdata.h"
#include "pluginplayer.h"
#include "tier0/dbg.h"
#include "tier0/platform.h"
#include "vekplug.h"
#include "vstdlib/strtools.h"

namespace
{
// Sizes given to the formatting of the settings dump and of a marker line.
const int s_iDumpBufferSize = 254;
const int s_iMarkerLineBufferSize = 127;

const int s_iMaxShownMarkers = 24;

// A beam from 64 units above the marker straight down to it.
void DrawMarkerBeam(Vector marker, float flLife, unsigned char width)
{
    effects->Beam(marker + Vector(0.0f, 0.0f, 64.0f), marker, iBeamFXModelVec, 0, 0, 0, flLife,
                  width, 1, 1, 0, 255, 255, 255, 255, 5);
}

// The name of the current map; empty when the engine holds none.
const char* CurrentMapName()
{
    return gpGlobals ? TextOrEmpty(gpGlobals->mapname) : "";
}
} // namespace

PLUGIN_RESULT CVEKPlugin::ClientCommand(edict_t* pEntity)
{
    struct Command
    {
        const char* pszWord;
        bool bAdminOnly;
        // Without a store (a server activated again after a level ended) the
        // command ends silently.
        bool bNeedsStore;
        void (CVEKPlugin::*run)(CPluginPlayer& caller);
    };
    // Matched in this order.
    static const Command s_Commands[] = {
        {"vek_dumpvars", false, false, &CVEKPlugin::DumpVars},
        {"vek_addvec", true, true, &CVEKPlugin::AddVec},
        {"vek_delvec", true, true, &CVEKPlugin::DelVec},
        {"vek_dumpvecs", true, true, &CVEKPlugin::DumpVecs},
        {"vek_savevecs", true, true, &CVEKPlugin::SaveVecs},
        {"vek_loadvecs", true, false, &CVEKPlugin::LoadVecs},
        {"vek_showvecs", true, true, &CVEKPlugin::ShowVecs},
        {"vek_clearallvecs", true, true, &CVEKPlugin::ClearAllVecs},
    };

    if (!g_Vek)
        return PLUGIN_CONTINUE;
    const char* pszWord = engine->Cmd_Argv(0);
    if (!pEntity || pEntity->IsFree())
        return PLUGIN_CONTINUE;
    CPluginPlayer* pCaller = FindPlayer(pEntity, 0);
    if (!pCaller)
        return PLUGIN_CONTINUE;

    for (const Command& command : s_Commands)
    {
        if (Plat_stricmp(pszWord, command.pszWord) != 0)
            continue;
        // Without an admin list nobody is an admin.
        const bool allowed =
            !command.bAdminOnly || (m_pAdmins && m_pAdmins->IsAdmin(pCaller->GetSteamId()));
        if (allowed && (!command.bNeedsStore || m_pMapData))
            (this->*command.run)(*pCaller);
        return PLUGIN_STOP;
    }
    return PLUGIN_CONTINUE;
}

void CVEKPlugin::DumpVars(CPluginPlayer& caller)
{
    char szDump[s_iDumpBufferSize];
    Q_snprintf(szDump, sizeof(szDump),
               "\t\t\t-----------------\n\t\t\t\tvek %d\n\t\t\tvek_anticamptrigs %d\n"
               "\t\t\tvek_antiserialcamptrigs %d\n\t\t\tvek_antiserialcamphurties %d\n"
               "\t\t\tvek_campradius %f\n\t\t\tvek_campinterval %f\n\t\t\t-----------------\n",
               static_cast<int>(g_Vek), g_Vek_anticamptrigs, g_Vek_antiserialcamptrigs,
               g_Vek_antiserialcamphurties, static_cast<double>(g_Vek_campradius),
               static_cast<double>(g_Vek_campinterval));
    engine->ClientPrintf(caller.GetEnt(), szDump);
}

void CVEKPlugin::AddVec(CPluginPlayer& caller)
{
    const Vector p = caller.GetVec();
    m_pMapData->AddVector(p);
    DrawMarkerBeam(p, 10.0f, 10);
    PlaySoundToAll(&caller, vec_add_sound, p);

    char szLine[s_iMarkerLineBufferSize];
    Q_snprintf(szLine, sizeof(szLine), "VEK stored vec:%d V: %f %f %f\n",
               m_pMapData->GetVectorCount(), static_cast<double>(p.x), static_cast<double>(p.y),
               static_cast<double>(p.z));
    SayTextToPlayer(&caller, szLine);
    Msg("VEK stored vec:%d V: %f %f %f\n", m_pMapData->GetVectorCount(), static_cast<double>(p.x),
        static_cast<double>(p.y), static_cast<double>(p.z));
}

void CVEKPlugin::DelVec(CPluginPlayer& caller)
{
    // The marker removed is the one the camping check found last, wherever
    // the caller stands; the sound plays where the caller is.
    if (m_pMapData->DelVector())
    {
        SayTextToPlayer(&caller, "Deleted marker.\n");
        PlaySoundToAll(&caller, vec_del_sound, caller.GetVec());
    }
    else
        SayTextToPlayer(&caller, "No marker to delete.\n");
}

void CVEKPlugin::DumpVecs(CPluginPlayer& caller)
{
    for (int i = 0; i < m_pMapData->GetVectorCount(); ++i)
    {
        const Vector v = m_pMapData->GetVector(i);
        char szLine[s_iMarkerLineBufferSize];
        Q_snprintf(szLine, sizeof(szLine), "VEK i:%d V: %f %f %f\n", i, static_cast<double>(v.x),
                   static_cast<double>(v.y), static_cast<double>(v.z));
        engine->ClientPrintf(caller.GetEnt(), szLine);
        Msg("VEK i:%d V: %f %f %f\n", i, static_cast<double>(v.x), static_cast<double>(v.y),
            static_cast<double>(v.z));
    }
}

void CVEKPlugin::SaveVecs(CPluginPlayer& caller)
{
    const char* pszMapName = CurrentMapName();
    Msg("CVEKPlugin::Save: %s.vekdat\n", pszMapName);
    // A failed save leaves the marker file as it was.
    if (m_pMapData->Write(m_szConfigFolder, pszMapName))
    {
        SayTextToPlayer(&caller, "VEKPlugin: Mapdata save OK.\n");
        Msg("CVEKPlugin: Mapdata save OK.\n");
    }
    else
    {
        SayTextToPlayer(&caller, "VEKPlugin: Mapdata save failed.\n");
        Msg("CVEKPlugin: Mapdata save failed.\n");
    }
}

void CVEKPlugin::LoadVecs(CPluginPlayer& caller)
{
    // The markers held are dropped, saved or not.
    LoadMapData(CurrentMapName(), &caller);
}

void CVEKPlugin::ShowVecs(CPluginPlayer& caller)
{
    if (m_pMapData->GetVectorCount() == 0)
        return;
    m_pMapData->SortVectorsByRange(caller.GetVec());
    for (int i = 0; i < s_iMaxShownMarkers && i < m_pMapData->GetVectorCount(); ++i)
        DrawMarkerBeam(m_pMapData->GetSortedVector(i), 5.0f, 20);
}

void CVEKPlugin::ClearAllVecs(CPluginPlayer& caller)
{
    m_pMapData->ClearAllVectors();
    SayTextToPlayer(&caller, "VEKPlugin: All points cleared!\n");
    Msg("CVEKPlugin: All points cleared!\n");
}
