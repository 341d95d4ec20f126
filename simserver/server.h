// The simulated dedicated server: loads a plug-in module, answers its calls
// on the engine's interfaces and records every effect in one transcript.
//
// One server exists at a time: the engine's factory, the game server's
// factory and the hook on the server console's output reach it through a
// pointer that its constructor sets and its destructor clears.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console.h"
#include "effects.h"
#include "engine/iserverplugin.h"
#include "engine_server.h"
#include "engine_sound.h"
#include "game/globalvars.h"
#include "game_events.h"
#include "interface_table.h"
#include "module.h"
#include "player_info.h"
#include "transcript.h"
#include "user_messages.h"
#include "world.h"

namespace sim
{

class Server
{
public:
    Server();
    // Unloads a plug-in that is still loaded, as the engine does at shut-down.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The directory that IVEngineServer::GetGameDir reports; its last part
    // names the game, which tells the index of the shake message.
    void SetGameDir(const std::string& gameDir);

    // Both factories answer null for that version from now on. False when
    // neither factory has it.
    bool Withhold(const std::string& version);

    // Loads the module, takes its plug-in object and calls Load, recording
    // `load true` or `load false`. A plug-in that refuses is freed without
    // Unload. False, with LastError(), when the module does not load or
    // offers no plug-in object, or a plug-in is loaded already.
    bool LoadModule(const std::string& path);
    // The same for a plug-in linked into this program, given its factory.
    bool AttachPlugin(CreateInterfaceFn factory);
    // Calls Unload, forgets the console variables and commands the plug-in
    // registered and frees its module, recording `module unloaded` or
    // `module still resident` (`plugin detached` for an attached plug-in).
    // False when no plug-in is loaded.
    bool UnloadModule();

    // The loaded plug-in, or null.
    IServerPluginCallbacks* Plugin() const { return m_pPlugin; }

    // Frees the module without calling Unload: its static destructors run.
    // False when no plug-in is loaded.
    bool FreeModule();

    // These call the plug-in; false when none is loaded.
    bool Pause();
    bool UnPause();
    // Records `description "<text>"`.
    bool Description();

    // One line typed on the server console (see Console::Execute). False when
    // the line cannot be split into words.
    bool Console(const std::string& line);
    void Console(const std::vector<std::string>& words);

    // Levels. Each callback is recorded before it is made, whether a plug-in
    // is loaded or not.
    //
    // A whole map change: `level shutdown` when a level runs, the map name
    // into the global variables, `level init "<map>"`, `level activate
    // edicts=<n> clients=<n>`, then `client putinserver` and `client active`
    // for each connected client in index order. False, with nothing done,
    // when the world cannot take that size (see World::Resize).
    bool ChangeLevel(const std::string& map, int clientMax, int edictCount);
    // The single callbacks, in any order: LevelInit also sets the map name;
    // ServerActivate sizes the world first (false when it cannot).
    void LevelInit(const std::string& map);
    bool ServerActivate(int clientMax, int edictCount);
    void LevelShutdown();
    bool LevelRunning() const { return m_levelRunning; }
    // The global variables' map name becomes null, for a map without a name;
    // the level goes on. Nothing is recorded.
    void ClearMapName() { m_globals.mapname = nullptr; }

    // Time. Each tick advances the engine time by one tick interval and
    // calls GameFrame(simulating).
    static constexpr int64_t kMaxTicksAtOnce = 10000000;
    static constexpr double kDefaultTickRate = 66.0;
    // False unless the rate is above 0 and finite. The time goes on from
    // where it stands.
    bool SetTickRate(double ticksPerSecond);
    double TickRate() const { return m_tickRate; }
    void SetSimulating(bool simulating) { m_simulating = simulating; }
    // False, doing nothing, for a negative count or one above kMaxTicksAtOnce.
    bool RunTicks(int64_t ticks);
    // The seconds rounded to the nearest whole number of ticks.
    bool Wait(double seconds);
    int64_t TickCount() const { return m_tickCount; }
    CGlobalVars& Globals() { return m_globals; }

    // Clients. Each callback is recorded before it is made.
    //
    // A human's whole join: ClientConnect (`client connect "<name>"
    // index=<n> userid=<n> id="<network id>" bot=false`), then, unless the
    // plug-in refused (`client refused "<name>" index=<n> reason="<text>"`),
    // NetworkIDValidated (`client validate "<name>" id="<network id>"`),
    // ClientPutInServer (`client putinserver "<name>" index=<n>`) and
    // ClientActive (`client active "<name>" index=<n>`). False, with
    // LastError(), when the name is taken or the server is full.
    bool Join(const std::string& name, const std::string& networkId);
    // The same for a bot: network ID "BOT", a fake client.
    bool JoinBot(const std::string& name);
    // The single callbacks, in any order. Connect takes the edict and the
    // user id; a refused client is removed again.
    bool Connect(const std::string& name, const std::string& networkId, bool fake = false);
    bool ValidateNetworkId(const std::string& name);
    bool PutInServer(const std::string& name);
    bool MakeActive(const std::string& name);
    // ClientDisconnect (`client disconnect "<name>" index=<n>`), then the
    // edict is freed.
    bool Leave(const std::string& name);
    // The client types a console command: `client command "<name>"
    // index=<n> "<word>"...` is recorded, the words become the command's
    // (Cmd_Argv), SetCommandClient gets the client's index minus one and
    // ClientCommand the client's edict, whatever its state. Then
    // `client answer "<name>" continue|override|stop|<n>` and, when the
    // plug-in answered continue or none is loaded, `game unknown command
    // "<word>"`: the game has no client commands. False, with LastError(),
    // when no client has the name or there are no words.
    bool ClientCommand(const std::string& name, const std::vector<std::string>& words);
    // The same with a null edict, recorded as the client `null`;
    // SetCommandClient gets -1.
    bool NullClientCommand(const std::vector<std::string>& words);
    // The connected client of that name, or null.
    Client* FindClient(const std::string& name) const { return m_world.Find(name); }
    sim::World& World() { return m_world; }

    // Fires the game event to its listeners (see GameEventManager::Fire).
    void FireEvent(const std::string& name);
    sim::GameEventManager& GameEvents() { return m_gameEvents; }

    // What the plug-in sent, in order, as the engine got it.
    const std::vector<UserMessage>& UserMessages() const { return m_messages.Sent(); }
    const std::vector<Sound>& Sounds() const { return m_sound.Emitted(); }
    const std::vector<BeamEffect>& Beams() const { return m_effects.Drawn(); }

    sim::Transcript& Transcript() { return m_transcript; }
    sim::Console& EngineConsole() { return m_console; }
    const std::string& LastError() const { return m_lastError; }

    // What the two factories answer: the interface or null.
    void* FindInterface(FactorySide side, const char* version) const;

private:
    // Calls the plug-in when one is loaded, then records the health changes
    // made during the call.
    template <class Call> void CallPlugin(Call call)
    {
        if (!m_pPlugin)
            return;
        call(*m_pPlugin);
        RecordHealthChanges();
    }
    void RecordHealthChanges();
    bool JoinAs(const std::string& name, const std::string& networkId, bool fake);
    // caller is how `client command` names the client, answerer how
    // `client answer` does.
    bool RunClientCommand(edict_t* pEdict, int commandClient, const std::string& caller,
                          const std::string& answerer, const std::vector<std::string>& words);
    Client* NeedClient(const std::string& name);

    bool StartPlugin(CreateInterfaceFn factory, const std::string& source);
    void ReleasePlugin();
    bool NeedPlugin();
    bool Fail(std::string error);

    sim::Transcript m_transcript;
    sim::Console m_console;
    sim::World m_world;
    sim::UserMessages m_messages;
    EngineServer m_engineServer;
    EngineSound m_sound;
    GameEventManager m_gameEvents;
    Effects m_effects;
    CGlobalVars m_globals{};
    PlayerInfoManager m_playerInfo;
    InterfaceTable m_interfaces;
    Module m_module;
    IServerPluginCallbacks* m_pPlugin = nullptr;
    std::string m_lastError;

    std::string m_mapName;
    bool m_levelRunning = false;
    double m_tickRate = kDefaultTickRate;
    double m_timeBase = 0.0; // the engine time when the tick rate was set
    int64_t m_ticksSinceRate = 0;
    int64_t m_tickCount = 0;
    bool m_simulating = true;
};

// The engine's factory and the game server's factory that Load receives.
// They answer for the active server, with null and IFACE_FAILED for a version
// they do not have, have been told to withhold, or when no server exists.
void* EngineFactory(const char* pName, int* pReturnCode);
void* GameServerFactory(const char* pName, int* pReturnCode);

} // namespace sim
