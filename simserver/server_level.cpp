// The simulated server's levels and time.
#include <cmath>

#include "server.h"

namespace sim
{

// The new size is checked and applied before the running level is shut down, so a bad size leaves
// that level running. After that the order is shutdown, init, activate, then the clients.
bool Server::ChangeLevel(const std::string& map, int clientMax, int edictCount)
{
    std::string error;
    if (!m_world.Resize(clientMax, edictCount, error))
        return Fail(error);
    if (m_levelRunning)
        LevelShutdown();
    LevelInit(map);
    ServerActivate(clientMax, edictCount);
    // Clients stay connected across levels and keep their user ids, so they only go through the
    // last two steps of a join again.
    for (Client* pClient : m_world.Clients())
    {
        PutInServer(pClient->Name());
        MakeActive(pClient->Name());
    }
    return true;
}

void Server::LevelInit(const std::string& map)
{
    m_mapName = map;
    // Points into m_mapName's own storage, so it must be set again after each assignment to that
    // string.
    m_globals.mapname = m_mapName.c_str();
    m_levelRunning = true;
    m_transcript.Add("level", "init " + Quoted(map));
    CallPlugin([this](IServerPluginCallbacks& plugin) { plugin.LevelInit(m_mapName.c_str()); });
}

bool Server::ServerActivate(int clientMax, int edictCount)
{
    std::string error;
    if (!m_world.Resize(clientMax, edictCount, error))
        return Fail(error);
    m_transcript.Add("level", "activate edicts=" + std::to_string(edictCount) +
                                  " clients=" + std::to_string(clientMax));
    CallPlugin([this, edictCount, clientMax](IServerPluginCallbacks& plugin)
               { plugin.ServerActivate(m_world.Edicts(), edictCount, clientMax); });
    return true;
}

void Server::LevelShutdown()
{
    m_levelRunning = false;
    m_transcript.Add("level", "shutdown");
    CallPlugin([](IServerPluginCallbacks& plugin) { plugin.LevelShutdown(); });
}

bool Server::SetTickRate(double ticksPerSecond)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused as well.
    if (!(ticksPerSecond > 0.0) || !std::isfinite(ticksPerSecond))
        return Fail("the tick rate must be a number of ticks a second above 0");
    // Banks the time passed at the old rate before switching, so the clock does not jump. With 100
    // ticks run at 50 a second the base grows by 2.0; 50 more ticks at a rate of 100 then give
    // 2.5.
    m_timeBase += static_cast<double>(m_ticksSinceRate) / m_tickRate;
    m_ticksSinceRate = 0;
    m_tickRate = ticksPerSecond;
    return true;
}

bool Server::RunTicks(int64_t ticks)
{
    if (ticks < 0 || ticks > kMaxTicksAtOnce)
        return Fail("a run of ticks must be from 0 to " + std::to_string(kMaxTicksAtOnce) +
                    " ticks");
    for (int64_t tick = 0; tick < ticks; ++tick)
    {
        ++m_tickCount;
        ++m_ticksSinceRate;
        // Worked out afresh from the tick count in double and narrowed last, so rounding errors do
        // not pile up from tick to tick.
        m_globals.curtime =
            static_cast<float>(m_timeBase + static_cast<double>(m_ticksSinceRate) / m_tickRate);
        CallPlugin([this](IServerPluginCallbacks& plugin) { plugin.GameFrame(m_simulating); });
    }
    return true;
}

bool Server::Wait(double seconds)
{
    // Rounds to the nearest whole tick: 0.13 seconds at 50 ticks a second is 6.5 and runs 7. The
    // range is checked on the double, NaN included, because converting an out-of-range double to
    // an integer is undefined.
    const double ticks = std::round(seconds * m_tickRate);
    if (!(ticks >= 0.0) || ticks > static_cast<double>(kMaxTicksAtOnce))
        return Fail("a wait must be from 0 to " + std::to_string(kMaxTicksAtOnce) + " ticks");
    return RunTicks(static_cast<int64_t>(ticks));
}

} // namespace sim
