// Simulated servers for the plug-in's end-to-end tests: one with the built
// plug-in module loaded, one with the plug-in linked into this program.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fixture_paths.h"
#include "icvar.h"
#include "pluginplayer.h"
#include "server.h"
#include "vekplug.h"

using Lines = std::vector<std::string>;

// The record of the dash line that frames the plug-in's debug banners.
const std::string kDashLineRecord = R"(msg "----------------------------------------\n")";

inline Lines Concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The records of a transcript added since the last call.
class TranscriptReader
{
public:
    explicit TranscriptReader(sim::Server& server) : m_server(server) {}

    Lines TakeLines()
    {
        const Lines& all = m_server.Transcript().Lines();
        Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(m_taken), all.end());
        m_taken = all.size();
        return fresh;
    }

    // The records, since the last TakeLines, of one kind ("msg", "log", ...).
    Lines Take(const std::string& kind)
    {
        Lines matching;
        for (const std::string& line : TakeLines())
            if (line.compare(0, kind.size() + 1, kind + " ") == 0)
                matching.push_back(line);
        return matching;
    }

private:
    sim::Server& m_server;
    size_t m_taken = 0;
};

class PluginSession : public TranscriptReader
{
public:
    explicit PluginSession(const std::string& gameDir = "/srv/css/cstrike",
                           const std::vector<std::string>& withheld = {})
        : TranscriptReader(m_server)
    {
        m_server.SetGameDir(gameDir);
        for (const std::string& version : withheld)
            EXPECT_TRUE(m_server.Withhold(version)) << version;
        m_loaded = m_server.LoadModule(PluginModulePath());
    }

    bool Loaded() const { return m_loaded && m_server.Plugin(); }
    sim::Server& Server() { return m_server; }

    // Sets vek and vek_debug on the server console, whose lines are taken.
    void SetSwitches(const std::string& vek, const std::string& debug)
    {
        m_server.Console("vek " + vek);
        m_server.Console("vek_debug " + debug);
        TakeLines();
    }

    // The plug-in object inside the module: same compiler, same layout.
    CVEKPlugin& Plugin() { return *static_cast<CVEKPlugin*>(m_server.Plugin()); }

private:
    sim::Server m_server;
    bool m_loaded = false;
};

// The plug-in linked into this program, attached to a simulated server, for
// calling its operations. The server keeps its console to itself: the linked
// plug-in's variables register only once per process, with the suite that
// tests them.
class LinkedSession : public TranscriptReader
{
public:
    explicit LinkedSession(const std::string& gameDir = "/srv/css/cstrike")
        : TranscriptReader(m_server)
    {
        m_server.SetGameDir(gameDir);
        EXPECT_TRUE(m_server.Withhold(VENGINE_CVAR_INTERFACE_VERSION));
        EXPECT_TRUE(m_server.AttachPlugin(CreateInterface)) << m_server.LastError();
    }

    sim::Server& Server() { return m_server; }
    CVEKPlugin& Plugin() { return g_VEKPlugin; }

private:
    sim::Server m_server;
};

// The name of the client that each slot of the plug-in is bound to, "" for a
// free slot.
inline Lines SlotHolders(const CVEKPlugin& plugin, sim::Server& server)
{
    Lines holders;
    for (int i = 0; i < plugin.GetPlayerCount(); ++i)
    {
        const edict_t* pEdict = plugin.GetPlayers()[i].GetEnt();
        const sim::Client* pClient = pEdict ? server.World().ClientOf(pEdict) : nullptr;
        holders.push_back(pEdict ? (pClient ? pClient->Name() : "?") : "");
    }
    return holders;
}
