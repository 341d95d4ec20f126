/*
 * Brings the plug-in up and down, and defines the object the engine calls, the shared interface
 * pointers, the console variables and the mirrors their callbacks fill. Load obtains the
 * interfaces, then checks the game directory, and after that registers the variables, sets up the
 * maths library, recognises the game and completes the config folder. Its two failure exits both
 * lie before the registration. Unload frees the level's objects and takes the object off the event
 * listeners.
 */
#include "vekplug.h"

#include <string.h>

#include "engine/IEngineSound.h"
#include "engine/eiface.h"
#include "engine/held_interfaces.h"
#include "game/IEffects.h"
#include "game/iplayerinfo.h"
#include "mathlib/mathlib.h"
#include "tier0/dbg.h"
#include "tier1/convar.h"
#include "vekplug_convar.h"
#include "vekplug_debug.h"
#include "vstdlib/strtools.h"

namespace
{
// Shared by the load message, both console commands and the plug-in description. It has static
// storage, so the pointer handed to the engine stays good while the module is loaded.
const char s_szVersionBanner[] = "-[vekplugin]- v0.1.0, dwu\n";

// The config folder below the game directory, and the longest game
// directory that leaves room for it in the 260-byte field.
const char s_szConfigSubfolder[] =
    CORRECT_PATH_SEPARATOR_S "cfg" CORRECT_PATH_SEPARATOR_S "vek" CORRECT_PATH_SEPARATOR_S;
// The subfolder takes 9 characters with its three separators and the terminator 1, so 250 + 9 + 1
// fills the 260 bytes exactly. A longer subfolder needs a smaller limit or a larger field.
const size_t s_nMaxGameDirLength = 250;

// One known game: the text looked for in the game directory, the line printed on a match, and the
// two values RecogniseGame then copies into the plug-in object.
struct GameEntry
{
    const char* pszDirPart;
    const char* pszMessage;
    int iGame;
    int iShakeMsgIndex;
};

// Tested in this order; the first match wins.
const GameEntry s_Games[] = {
    {"cstrike", "CVEKPlugin::CSS\n", GAME_CSTRIKE, 11},
    {"hl2mp", "CVEKPlugin::HL2DM\n", GAME_HL2MP, 10},
    {"dod", "CVEKPlugin::DOD:S\n", GAME_DOD, 9},
};

// The pointer is written even when the factory has nothing, so a failed request leaves it null for
// later checks to see. The factory returns an untyped pointer, so T must be the very interface
// that pszVersion names.
template <class T> bool Acquire(T*& pInterface, CreateInterfaceFn factory, const char* pszVersion)
{
    pInterface = static_cast<T*>(factory(pszVersion, nullptr));
    return pInterface != nullptr;
}

void OnChangeVEK(ConVar* var, const char*)
{
    g_Vek = var->GetInt() != 0;
}

void OnChangeVEK_ANTICAMPTRIGS(ConVar* var, const char*)
{
    g_Vek_anticamptrigs = var->GetInt();
}

void OnChangeVEK_ANTISERIALCAMPTRIGS(ConVar* var, const char*)
{
    g_Vek_antiserialcamptrigs = var->GetInt();
}

void OnChangeVEK_ANTISERIALCAMPHURTIES(ConVar* var, const char*)
{
    g_Vek_antiserialcamphurties = var->GetInt();
}

void OnChangeVEK_CAMPRADIUS(ConVar* var, const char*)
{
    g_Vek_campradius = var->GetFloat();
}

void OnChangeVEK_CAMPINTERVAL(ConVar* var, const char*)
{
    g_Vek_campinterval = var->GetFloat();
}

void OnChangeVEK_DEBUG(ConVar* var, const char*)
{
    g_Vek_debug = var->GetInt() != 0;
}

void vek_version()
{
    Msg("%s", s_szVersionBanner);
}

// Uses engine unchecked: Load fills that pointer before it calls InitCVars.
void vek_log()
{
    engine->LogPrint(s_szVersionBanner);
}
} // namespace

IPlayerInfoManager* playerinfomanager = nullptr;
IVEngineServer* engine = nullptr;
IGameEventManager2* gameeventmanager = nullptr;
IFileSystem* filesystem = nullptr;
IServerPluginHelpers* helpers = nullptr;
IEngineTrace* enginetrace = nullptr;
IUniformRandomStream* randomStr = nullptr;
IEffects* effects = nullptr;
IEngineSound* esounds = nullptr;
INetworkStringTableContainer* networkstringtable = nullptr;
// Not requested from a factory: Load takes it from the player-info manager. Without that manager
// it stays null, and GameFrame then does nothing.
CGlobalVars* gpGlobals = nullptr;

int iBeamFXModelVec = 0;
const char* const slap_sound_a = "player/pl_fallpain1.wav";
const char* const slap_sound_b = "player/pl_fallpain3.wav";
const char* const vec_add_sound = "npc/roller/remote_yes.wav";
const char* const vec_del_sound = "npc/roller/code2.wav";

// These start values equal the default strings of the variables below, so mirror and variable
// agree before a change callback has run. Change a default in both places.
bool g_Vek = true;
bool g_Vek_debug = false;
int g_Vek_anticamptrigs = 3;
int g_Vek_antiserialcamptrigs = 12;
int g_Vek_antiserialcamphurties = 51;
float g_Vek_campradius = 80.0f;
float g_Vek_campinterval = 1.0f;

// Static construction runs in this order, destruction in reverse: the
// variables, the plug-in object, its registration, the commands.
static ConVar vek_cvar("vek", "1", FCVAR_NOTIFY, "Enable/disable vekplugin.", OnChangeVEK);
static ConVar vek_anticamptrigs_cvar("vek_anticamptrigs", "3", FCVAR_NOTIFY,
                                     "Number of camp detects before punish.",
                                     OnChangeVEK_ANTICAMPTRIGS);
static ConVar vek_antiserialcamptrigs_cvar("vek_antiserialcamptrigs", "12", FCVAR_NOTIFY,
                                           "Number of serial camping detects before real hurties.",
                                           OnChangeVEK_ANTISERIALCAMPTRIGS);
static ConVar vek_antiserialcamphurties_cvar("vek_antiserialcamphurties", "51", FCVAR_NOTIFY,
                                             "Hurties.", OnChangeVEK_ANTISERIALCAMPHURTIES);
static ConVar vek_campradius_cvar("vek_campradius", "80", FCVAR_NOTIFY,
                                  "Radius of anticamp spheres.", true, 1.0f, true, 1000.0f,
                                  OnChangeVEK_CAMPRADIUS);
// The bounds are 0.1 and 10 seconds. GameFrame adds the interval to the time of the last check, so
// a lower bound above zero keeps the slot walk from running on each frame.
static ConVar vek_campinterval_cvar("vek_campinterval", "1.0", FCVAR_NOTIFY,
                                    "Time between camping checks.", true, 0.1f, true, 10.0f,
                                    OnChangeVEK_CAMPINTERVAL);
static ConVar vek_debug_cvar("vek_debug", "0", FCVAR_NONE, "Make vekplugin noisy.",
                             OnChangeVEK_DEBUG);

CVEKPlugin g_VEKPlugin;

// Hands out the address of g_VEKPlugin instead of making a new object, so the engine and code that
// names the global work on the same state.
EXPOSE_SINGLE_INTERFACE_GLOBALVAR(CVEKPlugin, IServerPluginCallbacks,
                                  INTERFACEVERSION_ISERVERPLUGINCALLBACKS, g_VEKPlugin);

static ConCommand vek_version_command("vek_version", vek_version, "vek version", FCVAR_NONE);
static ConCommand vek_log_command("vek_log", vek_log, "write version to log", FCVAR_NONE);

// Every field starts at zero, as static storage would leave it, so that an
// object made elsewhere (a test's) starts the same as g_VEKPlugin.
CVEKPlugin::CVEKPlugin()
    : m_pPlayers(nullptr), m_pMapData(nullptr), m_pAdmins(nullptr), m_iPlayerCount(0),
      m_iClientCommandIndex(0), m_flLastCampCheck(0.0f), m_flLastAdvert(0.0f), m_szConfigFolder(),
      m_iGame(GAME_CSTRIKE), m_iShakeMsgIndex(0)
{
}

// Frees what a level left held; the engine may be gone, so it calls none of
// its interfaces and prints nothing.
CVEKPlugin::~CVEKPlugin()
{
    FreeLevelObjects();
}

bool CVEKPlugin::Load(CreateInterfaceFn interfaceFactory, CreateInterfaceFn gameServerFactory)
{
    Msg("\n%s", DASH_LINE);
    Msg("%s", s_szVersionBanner);

    // The one interface Load can do without: a failure warns and goes on. ClientActive then gives
    // out no slots.
    if (!Acquire(playerinfomanager, gameServerFactory, INTERFACEVERSION_PLAYERINFOMANAGER))
        Warning("CVEKPlugin::Load: Unable to load playerinfomanager, ignoring\n");
    Msg("loaded playerinfomanager...\n");

    // The interfaces must come before the rest, since the next steps call through engine without a
    // null check.
    if (!AcquireInterfaces(interfaceFactory, gameServerFactory))
        return false;
    Msg("loaded interfaces...\n");

    if (playerinfomanager)
        gpGlobals = playerinfomanager->GetGlobalVars();
    Msg("loaded globals...\n");

    // The game directory is checked before anything is registered, so that a
    // refused load leaves the engine holding nothing of the module.
    engine->GetGameDir(m_szConfigFolder, sizeof(m_szConfigFolder));
    // A directory of 250 characters passes and one of 251 is refused.
    if (strlen(m_szConfigFolder) > s_nMaxGameDirLength)
    {
        Warning("CVEKPlugin::Load: the game directory is longer than %u characters, no room "
                "for the config folder\n",
                static_cast<unsigned>(s_nMaxGameDirLength));
        // Emptied so that GetConfigFolder does not return a bare game directory after a refused
        // load.
        m_szConfigFolder[0] = '\0';
        return false;
    }

    InitCVars(interfaceFactory);
    Msg("registered cvars...\n");

    MathLib_Init(2.2f, 2.2f, 0.0f, 2, true, true, true, true);
    Msg("initialised mathlib...\n");

    // Runs before the subfolder is appended, while the field still holds the game directory alone;
    // an unknown game is reported with that text.
    RecogniseGame();
    // On a system with forward slashes, a directory ending in "/cstrike" now ends in
    // "/cstrike/cfg/vek/". The closing separator lets a file name be added directly.
    Q_strncat(m_szConfigFolder, s_szConfigSubfolder, sizeof(m_szConfigFolder), COPY_ALL_CHARACTERS);

    Msg("CVEKPlugin::Load = true\n");
    Msg("%s\n", DASH_LINE);
    return true;
}

// The chain stops at the first interface that cannot be had: that pointer is null and those after
// it keep their earlier values. The effects interface comes from the game server's factory, the
// others here from the engine's.
bool CVEKPlugin::AcquireInterfaces(CreateInterfaceFn interfaceFactory,
                                   CreateInterfaceFn gameServerFactory)
{
    return Acquire(engine, interfaceFactory, INTERFACEVERSION_VENGINESERVER) &&
           Acquire(gameeventmanager, interfaceFactory, INTERFACEVERSION_GAMEEVENTSMANAGER2) &&
           Acquire(filesystem, interfaceFactory, FILESYSTEM_INTERFACE_VERSION) &&
           Acquire(helpers, interfaceFactory, INTERFACEVERSION_ISERVERPLUGINHELPERS) &&
           Acquire(enginetrace, interfaceFactory, INTERFACEVERSION_ENGINETRACE_SERVER) &&
           Acquire(randomStr, interfaceFactory, VENGINE_SERVER_RANDOM_INTERFACE_VERSION) &&
           Acquire(effects, gameServerFactory, IEFFECTS_INTERFACE_VERSION) &&
           Acquire(esounds, interfaceFactory, IENGINESOUND_SERVER_INTERFACE_VERSION) &&
           Acquire(networkstringtable, interfaceFactory, INTERFACENAME_NETWORKSTRINGTABLESERVER);
}

void CVEKPlugin::RecogniseGame()
{
    for (const GameEntry& entry : s_Games)
    {
        // The search is case-sensitive and covers the whole path, not just its last part. With no
        // match, the game and shake message index keep their values, GAME_CSTRIKE and 0 from the
        // constructor.
        if (strstr(m_szConfigFolder, entry.pszDirPart))
        {
            Msg("%s", entry.pszMessage);
            m_iGame = entry.iGame;
            m_iShakeMsgIndex = entry.iShakeMsgIndex;
            return;
        }
    }
    Msg("CVEKPlugin::%s!\n", m_szConfigFolder);
}

void CVEKPlugin::Unload()
{
    DebugBanner("CVEKPlugin::Unload\n");
    FreeLevelObjects();
    // The pointer is null if Load has not got as far as the event manager.
    if (gameeventmanager)
        gameeventmanager->RemoveListener(this);
}

// Pausing and unpausing print a debug line and change no state of the plug-in; the switch that
// GameFrame tests is g_Vek.
void CVEKPlugin::Pause()
{
    if (DebugOutput())
        DebugBanner("CVEKPlugin::Pause\n");
}

void CVEKPlugin::UnPause()
{
    if (DebugOutput())
        DebugBanner("VEKPlugin::UnPause");
}

const char* CVEKPlugin::GetPluginDescription()
{
    return s_szVersionBanner;
}
