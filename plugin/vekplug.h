// The plug-in object that the engine loads and calls, the engine interfaces
// it holds and the settings it reads.
#pragma once

#include "engine/held_interfaces.h"
#include "engine/igameevents.h"
#include "engine/iserverplugin.h"

class CPluginPlayer;
class CMapData;
class CAdmins;
class CGlobalVars;
class IVEngineServer;
class IPlayerInfoManager;
class IEngineSound;

enum
{
    GAME_CSTRIKE = 0,
    GAME_DOD = 1,
    GAME_HL2MP = 2,
};

class CVEKPlugin : public IServerPluginCallbacks, public IGameEventListener2
{
public:
    CVEKPlugin();

    bool Load(CreateInterfaceFn interfaceFactory, CreateInterfaceFn gameServerFactory) override;
    void Unload() override;
    void Pause() override;
    void UnPause() override;
    const char* GetPluginDescription() override;
    void LevelInit(const char* pMapName) override;
    void ServerActivate(edict_t* pEdictList, int edictCount, int clientMax) override;
    void GameFrame(bool simulating) override;
    void LevelShutdown() override;
    void ClientActive(edict_t* pEntity) override;
    void ClientDisconnect(edict_t* pEntity) override;
    void ClientPutInServer(edict_t* pEntity, const char* playername) override;
    void SetCommandClient(int index) override;
    void ClientSettingsChanged(edict_t* pEdict) override;
    PLUGIN_RESULT ClientConnect(bool* bAllowConnect, edict_t* pEntity, const char* pszName,
                                const char* pszAddress, char* reject, int maxrejectlen) override;
    PLUGIN_RESULT ClientCommand(edict_t* pEntity) override;
    PLUGIN_RESULT NetworkIDValidated(const char* pszUserName, const char* pszNetworkID) override;

    ~CVEKPlugin() override;
    void FireGameEvent(IGameEvent* event) override;

    virtual int GetCommandIndex();

    const char* GetConfigFolder() const { return m_szConfigFolder; }
    int GetGame() const { return m_iGame; }
    int GetShakeMsgIndex() const { return m_iShakeMsgIndex; }

private:
    bool AcquireInterfaces(CreateInterfaceFn interfaceFactory, CreateInterfaceFn gameServerFactory);
    void RecogniseGame();

    CPluginPlayer* m_pPlayers;
    CMapData* m_pMapData;
    CAdmins* m_pAdmins;
    int m_iPlayerCount;
    int m_iClientCommandIndex;
    float m_flLastCampCheck;
    float m_flLastAdvert;
    char m_szConfigFolder[260];
    int m_iGame;
    int m_iShakeMsgIndex;
};

extern CVEKPlugin g_VEKPlugin;

extern IPlayerInfoManager* playerinfomanager;
extern IVEngineServer* engine;
extern IGameEventManager2* gameeventmanager;
extern IFileSystem* filesystem;
extern IServerPluginHelpers* helpers;
extern IEngineTrace* enginetrace;
extern IUniformRandomStream* randomStr;
extern IEffects* effects;
extern IEngineSound* esounds;
extern INetworkStringTableContainer* networkstringtable;
extern CGlobalVars* gpGlobals;

// Mirrors of the console variables, kept equal to them by their change
// callbacks; the plug-in reads these, never the variables.
extern bool g_Vek;
extern bool g_Vek_debug;
extern int g_Vek_anticamptrigs;
extern int g_Vek_antiserialcamptrigs;
extern int g_Vek_antiserialcamphurties;
extern float g_Vek_campradius;
extern float g_Vek_campinterval;
