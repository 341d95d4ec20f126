// A simulated server with the built plug-in module loaded, for the plug-in's
// end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_paths.h"
#include "server.h"
#include "vekplug.h"

using Lines = std::vector<std::string>;

class PluginSession
{
public:
    explicit PluginSession(const std::string& gameDir = "/srv/css/cstrike",
                           const std::vector<std::string>& withheld = {})
    {
        m_server.SetGameDir(gameDir);
        for (const std::string& version : withheld)
            EXPECT_TRUE(m_server.Withhold(version)) << version;
        m_loaded = m_server.LoadModule(PluginModulePath());
    }

    bool Loaded() const { return m_loaded && m_server.Plugin(); }
    sim::Server& Server() { return m_server; }

    // The plug-in object inside the module: same compiler, same layout.
    CVEKPlugin& Plugin() { return *static_cast<CVEKPlugin*>(m_server.Plugin()); }

    // The records added since the last call.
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
    sim::Server m_server;
    bool m_loaded = false;
    size_t m_taken = 0;
};
