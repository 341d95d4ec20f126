// The game events the plug-in listens to: each round start clears the
// camping counters of every active human player.
#include "engine/igameevents.h"
#include "engine_text.h"
#include "pluginplayer.h"
#include "tier0/dbg.h"
#include "tier0/platform.h"
#include "vekplug.h"

void CVEKPlugin::FireGameEvent(IGameEvent* event)
{
    if (!g_Vek)
        return;

    const char* pszName = TextOrEmpty(event->GetName());
    if (Plat_stricmp(pszName, "round_start") == 0)
    {
        if (SlotArrayMissing())
            return;
        // Dead players are reset too; bots never count.
        for (int i = 0; i < m_iPlayerCount; ++i)
        {
            CPluginPlayer& player = m_pPlayers[i];
            if (!player.IsFakeClient() && player.IsActive())
                player.CampingReset();
        }
    }
    if (g_Vek_debug)
        Msg("VEKPlugin::FireGameEvent: Got event \"%s\"\n", pszName);
}
