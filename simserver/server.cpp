/*
 * Builds the simulated server and takes a plug-in through its life. The constructor enters the
 * interface objects in a table, and the two factories, plain functions that carry no object, reach
 * that table through one static pointer. Starting a plug-in asks its factory for the callbacks
 * object and calls Load with those factories; the plug-in pointer is set only if Load accepts.
 * Later calls check that pointer and record health changes once the plug-in returns. On release
 * the pointer is already null, and the plug-in's registrations are dropped before its module is
 * freed.
 */
#include "server.h"

#include <cstdio>
#include <cstdlib>

#include "engine/IEngineSound.h"
#include "engine/held_interfaces.h"
#include "engine/igameevents.h"
#include "game/IEffects.h"
#include "tier0/dbg.h"
#include "words.h"

namespace sim
{
namespace
{
// Null whenever no server exists; console output is then dropped and both factories answer null.
Server* s_pActiveServer = nullptr;

// The interfaces the plug-in only holds.
PlaceholderInterface s_engineHeld[] = {
    {FILESYSTEM_INTERFACE_VERSION},           {INTERFACEVERSION_ISERVERPLUGINHELPERS},
    {INTERFACEVERSION_ENGINETRACE_SERVER},    {VENGINE_SERVER_RANDOM_INTERFACE_VERSION},
    {INTERFACENAME_NETWORKSTRINGTABLESERVER},
};

void RecordSpew(SpewType_t type, const char* pText)
{
    // Only warnings keep a kind of their own; every other spew type is recorded as `msg`.
    if (s_pActiveServer)
        s_pActiveServer->Transcript().Add(type == SPEW_WARNING ? "warning" : "msg", Quoted(pText));
}

void* Answer(FactorySide side, const char* pName, int* pReturnCode)
{
    void* pInterface = s_pActiveServer ? s_pActiveServer->FindInterface(side, pName) : nullptr;
    // The caller may pass null when it does not want the code. When written, it always agrees with
    // the returned pointer.
    if (pReturnCode)
        *pReturnCode = pInterface ? IFACE_OK : IFACE_FAILED;
    return pInterface;
}
} // namespace

void* EngineFactory(const char* pName, int* pReturnCode)
{
    return Answer(FactorySide::Engine, pName, pReturnCode);
}

void* GameServerFactory(const char* pName, int* pReturnCode)
{
    return Answer(FactorySide::GameServer, pName, pReturnCode);
}

Server::Server()
    : m_console(m_transcript), m_world(m_transcript), m_messages(m_transcript),
      m_engineServer(m_transcript, m_world, m_messages), m_sound(m_transcript),
      m_gameEvents(m_transcript), m_effects(m_transcript), m_playerInfo(m_globals, m_world)
{
    // A second server would take over the pointer, and its destructor would clear it while the
    // first was still in use.
    if (s_pActiveServer)
    {
        std::fputs("sim::Server: only one server may exist at a time\n", stderr);
        std::abort();
    }
    s_pActiveServer = this;
    SpewOutputFunc(RecordSpew);

    // The table hands addresses out as void*, and the plug-in casts them back to the interface
    // type. Each object is therefore cast to that interface first, as a base class may lie at
    // another address than the whole object.
    m_interfaces.Add(FactorySide::Engine, INTERFACEVERSION_VENGINESERVER,
                     static_cast<IVEngineServer*>(&m_engineServer));
    m_interfaces.Add(FactorySide::Engine, INTERFACEVERSION_GAMEEVENTSMANAGER2,
                     static_cast<IGameEventManager2*>(&m_gameEvents));
    m_interfaces.Add(FactorySide::Engine, VENGINE_CVAR_INTERFACE_VERSION,
                     static_cast<ICvar*>(&m_console));
    m_interfaces.Add(FactorySide::Engine, IENGINESOUND_SERVER_INTERFACE_VERSION,
                     static_cast<IEngineSound*>(&m_sound));
    for (PlaceholderInterface& held : s_engineHeld)
        m_interfaces.Add(FactorySide::Engine, held.version, &held);
    m_interfaces.Add(FactorySide::GameServer, INTERFACEVERSION_PLAYERINFOMANAGER,
                     static_cast<IPlayerInfoManager*>(&m_playerInfo));
    m_interfaces.Add(FactorySide::GameServer, IEFFECTS_INTERFACE_VERSION,
                     static_cast<IEffects*>(&m_effects));
}

Server::~Server()
{
    // Done while the pointer and the output hook are still in place, so that what the plug-in
    // prints or asks for during Unload still reaches this server.
    if (m_pPlugin)
        UnloadModule();
    SpewOutputFunc(nullptr);
    s_pActiveServer = nullptr;
}

void Server::SetGameDir(const std::string& gameDir)
{
    m_engineServer.SetGameDir(gameDir);
    m_messages.SetShakeIndex(ShakeMessageIndexOf(gameDir));
}

bool Server::Withhold(const std::string& version)
{
    return m_interfaces.Withhold(version) || Fail("no interface of version " + Excerpt(version));
}

void* Server::FindInterface(FactorySide side, const char* version) const
{
    return m_interfaces.Find(side, version);
}

bool Server::LoadModule(const std::string& path)
{
    if (m_pPlugin)
        return Fail("a plug-in is loaded already");
    if (!m_module.Load(path))
        return Fail(m_module.Error());
    // False here means that no plug-in object was found, so the module must be freed by hand. A
    // plug-in whose Load refused gives true, and StartPlugin has released it already.
    if (!StartPlugin(m_module.Factory(), "module " + Excerpt(path)))
    {
        m_module.Unload();
        return false;
    }
    return true;
}

bool Server::AttachPlugin(CreateInterfaceFn factory)
{
    if (m_pPlugin)
        return Fail("a plug-in is loaded already");
    return StartPlugin(factory, "the attached factory");
}

bool Server::StartPlugin(CreateInterfaceFn factory, const std::string& source)
{
    // Starts as failed, so a factory that returns a pointer but never writes the code is treated
    // as offering nothing.
    int returnCode = IFACE_FAILED;
    auto* pPlugin = static_cast<IServerPluginCallbacks*>(
        factory(INTERFACEVERSION_ISERVERPLUGINCALLBACKS, &returnCode));
    if (!pPlugin || returnCode != IFACE_OK)
        return Fail(source + " offers no " INTERFACEVERSION_ISERVERPLUGINCALLBACKS);

    bool loaded = pPlugin->Load(EngineFactory, GameServerFactory);
    // Called directly because m_pPlugin is still null during Load, and CallPlugin would do
    // nothing.
    RecordHealthChanges();
    m_transcript.Add("load", loaded ? "true" : "false");
    if (loaded)
        m_pPlugin = pPlugin;
    else
        ReleasePlugin();
    // True even after a refusal: the plug-in's answer is in the transcript, and Plugin() stays
    // null.
    return true;
}

bool Server::UnloadModule()
{
    if (!NeedPlugin())
        return false;
    CallPlugin([](IServerPluginCallbacks& plugin) { plugin.Unload(); });
    // Cleared before the release, so that code run while the module is freed cannot lead to a call
    // into the plug-in.
    m_pPlugin = nullptr;
    ReleasePlugin();
    return true;
}

bool Server::FreeModule()
{
    if (!NeedPlugin())
        return false;
    m_pPlugin = nullptr;
    ReleasePlugin();
    return true;
}

void Server::ReleasePlugin()
{
    // The variables, commands and listeners live in the module's memory.
    m_console.ForgetAll();
    // Must precede the module's unloading, or the event manager would keep pointers into freed
    // memory.
    m_gameEvents.ForgetAll();
    // An attached plug-in never went through m_module, so there is nothing to free and only the
    // detachment is recorded.
    if (!m_module.IsLoaded())
        m_transcript.Add("plugin", "detached");
    else if (m_module.Unload())
        m_transcript.Add("module", "unloaded");
    else
        m_transcript.Add("module", "still resident");
}

bool Server::Pause()
{
    // CallPlugin skips a missing plug-in silently; this check is what gives the caller an error.
    if (!NeedPlugin())
        return false;
    CallPlugin([](IServerPluginCallbacks& plugin) { plugin.Pause(); });
    return true;
}

bool Server::UnPause()
{
    if (!NeedPlugin())
        return false;
    CallPlugin([](IServerPluginCallbacks& plugin) { plugin.UnPause(); });
    return true;
}

bool Server::Description()
{
    if (!NeedPlugin())
        return false;
    const char* pText = nullptr;
    CallPlugin([&pText](IServerPluginCallbacks& plugin) { pText = plugin.GetPluginDescription(); });
    // A null description is recorded as an empty one. The text is the plug-in's own, so it is used
    // at once and the pointer is not kept.
    m_transcript.Add("description", Quoted(pText ? pText : ""));
    return true;
}

bool Server::Console(const std::string& line)
{
    std::vector<std::string> words;
    std::string error;
    // An error in splitting stops here, before any part of the line is executed.
    if (!SplitWords(line, words, error))
        return Fail(error);
    Console(words);
    return true;
}

void Server::Console(const std::vector<std::string>& words)
{
    // A command may be the plug-in's.
    m_console.Execute(words);
    RecordHealthChanges();
}

void Server::FireEvent(const std::string& name)
{
    m_gameEvents.Fire(name);
    RecordHealthChanges();
}

void Server::RecordHealthChanges()
{
    for (Client* pClient : m_world.Clients())
        RecordHealthChange(m_transcript, *pClient);
}

bool Server::NeedPlugin()
{
    return m_pPlugin || Fail("no plug-in is loaded");
}

bool Server::Fail(std::string error)
{
    // Success does not clear the text in these methods, so it is meaningful only right after a
    // call returned false.
    m_lastError = std::move(error);
    return false;
}

} // namespace sim
