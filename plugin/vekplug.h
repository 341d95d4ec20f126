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
class IEffects;
class Vector;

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

    // The slot of that user id, or with userid 0 the slot bound to pEdict;
    // null when there is none.
    CPluginPlayer* FindPlayer(const edict_t* pEdict, unsigned int userid) const;
    // The free slot with the lowest index, or null.
    CPluginPlayer* GetUnusedPlayer() const;
    // True when the player's network ID is "BOT", in any case.
    bool EdictIsFakeClient(edict_t* pEdict) const;

    // Chat lines, screen shakes and sounds; "all" is every connected human
    // player. Texts go out unformatted.
    void SayTextToPlayer(const CPluginPlayer* pPlayer, const char* pszText) const;
    void SayTextToAll(const char* pszText) const;
    void ShakePlayer(const CPluginPlayer* pPlayer, unsigned int strength) const;
    void PlaySoundToAll(const CPluginPlayer* pSource, const char* pszSample, Vector origin) const;

    // Throws the player from where it stands with a random velocity: x and y
    // within 1000 times strength either way, z from 50 to 150 times strength.
    void SlapPlayer(CPluginPlayer* pPlayer, int strength) const;

    const char* GetConfigFolder() const { return m_szConfigFolder; }
    int GetGame() const { return m_iGame; }
    int GetShakeMsgIndex() const { return m_iShakeMsgIndex; }
    const CPluginPlayer* GetPlayers() const { return m_pPlayers; }
    int GetPlayerCount() const { return m_iPlayerCount; }
    const CMapData* GetMapData() const { return m_pMapData; }
    const CAdmins* GetAdmins() const { return m_pAdmins; }
    float GetLastCampCheck() const { return m_flLastCampCheck; }
    float GetLastAdvert() const { return m_flLastAdvert; }

private:
    // The end-to-end tests' way to states no callback leaves, such as slots
    // counted without their array.
    friend class CVEKPluginTestAccess;

    bool AcquireInterfaces(CreateInterfaceFn interfaceFactory, CreateInterfaceFn gameServerFactory);
    void RecogniseGame();

    // A new store filled from the map's marker file, in place of the old one.
    // A caller who asked for it gets the result in chat before the server
    // line.
    void LoadMapData(const char* pszMapName, const CPluginPlayer* pCaller = nullptr);
    // A new admin list filled from the admin file, in place of the old one.
    void LoadAdmins();
    void FreePlayers();
    void FreeMapData();
    // Frees the slots, the store and the admin list, whatever is held.
    void FreeLevelObjects();

    // True, with a debug line, when slots are counted but their array is
    // missing: the walks over the slots then end before the first.
    bool SlotArrayMissing() const;

    // The camping check of every tested slot; false when the slot array is
    // missing, which ends the frame.
    bool CheckPlayers();
    void CheckPlayer(CPluginPlayer& player);
    void WarnCamper(CPluginPlayer& player);
    void PunishSerialCamper(CPluginPlayer& player, Vector pos);
    void AdvertiseIfDue(float now);

    // The client commands; the caller holds a slot and, but for the
    // settings dump, is an admin.
    void DumpVars(CPluginPlayer& caller);
    void AddVec(CPluginPlayer& caller);
    void DelVec(CPluginPlayer& caller);
    void DumpVecs(CPluginPlayer& caller);
    void SaveVecs(CPluginPlayer& caller);
    void LoadVecs(CPluginPlayer& caller);
    void ShowVecs(CPluginPlayer& caller);
    void ClearAllVecs(CPluginPlayer& caller);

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

// The beam sprite's model index, from the last server activation.
extern int iBeamFXModelVec;
// The sounds precached at server activation.
extern const char* const slap_sound_a;
extern const char* const slap_sound_b;
extern const char* const vec_add_sound;
extern const char* const vec_del_sound;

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
