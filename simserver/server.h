// The simulated dedicated server: loads a plug-in module, answers its calls
// on the engine's interfaces and records every effect in one transcript.
//
// One server exists at a time: the engine's factory, the game server's
// factory and the hook on the server console's output reach it through a
// pointer that its constructor sets and its destructor clears.
#pragma once

#include <string>
#include <vector>

#include "console.h"
#include "engine/iserverplugin.h"
#include "engine_server.h"
#include "game/globalvars.h"
#include "game_events.h"
#include "interface_table.h"
#include "module.h"
#include "player_info.h"
#include "transcript.h"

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

    // The directory that IVEngineServer::GetGameDir reports.
    void SetGameDir(std::string gameDir) { m_engineServer.SetGameDir(std::move(gameDir)); }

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

    // These call the plug-in; false when none is loaded.
    bool Pause();
    bool UnPause();
    // Records `description "<text>"`.
    bool Description();

    // One line typed on the server console (see Console::Execute). False when
    // the line cannot be split into words.
    bool Console(const std::string& line);
    void Console(const std::vector<std::string>& words) { m_console.Execute(words); }

    sim::Transcript& Transcript() { return m_transcript; }
    sim::Console& EngineConsole() { return m_console; }
    const std::string& LastError() const { return m_lastError; }

    // What the two factories answer: the interface or null.
    void* FindInterface(FactorySide side, const char* version) const;

private:
    bool StartPlugin(CreateInterfaceFn factory, const std::string& source);
    void ReleasePlugin();
    bool NeedPlugin();
    bool Fail(std::string error);

    sim::Transcript m_transcript;
    sim::Console m_console;
    EngineServer m_engineServer;
    GameEventManager m_gameEvents;
    CGlobalVars m_globals{};
    PlayerInfoManager m_playerInfo;
    InterfaceTable m_interfaces;
    Module m_module;
    IServerPluginCallbacks* m_pPlugin = nullptr;
    std::string m_lastError;
};

// The engine's factory and the game server's factory that Load receives.
// They answer for the active server, with null and IFACE_FAILED for a version
// they do not have, have been told to withhold, or when no server exists.
void* EngineFactory(const char* pName, int* pReturnCode);
void* GameServerFactory(const char* pName, int* pReturnCode);

} // namespace sim
