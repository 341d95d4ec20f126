// What the frame callback costs: a frame that runs no check, one camping
// check of 64 human players over the map's markers, and beside it the bare
// scan, the same distance tests in a plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_markers.h"
#include "icvar.h"
#include "mathlib/mathlib.h"
#include "server.h"
#include "vekplug.h"

namespace
{
const int kPlayers = 64;
const int kEdicts = 256;

// Between four markers and high above them: in no sphere.
Vector FreePosition(int player)
{
    return Vector(100.0f + 200.0f * static_cast<float>(player % 8),
                  100.0f + 200.0f * static_cast<float>(player / 8), 500.0f);
}

// The linked plug-in on a running level of the map with that many markers,
// 64 humans on it, and the engine time of a frame that just ran a check.
class CheckWorld
{
public:
    explicit CheckWorld(int markers) : m_markers(markers)
    {
        const std::string gameDir = BenchFolder("cstrike");
        const std::string map = "bench_" + std::to_string(markers);
        const std::string configDir = BenchFolder("cstrike/cfg/vek");
        MakeBenchStore(markers).Write(configDir.c_str(), map.c_str());

        m_server.SetGameDir(gameDir.substr(0, gameDir.size() - 1));
        m_server.Withhold(VENGINE_CVAR_INTERFACE_VERSION);
        m_ready =
            m_server.AttachPlugin(CreateInterface) && m_server.ChangeLevel(map, kPlayers, kEdicts);
        for (int i = 0; m_ready && i < kPlayers; ++i)
        {
            const std::string name = "p" + std::to_string(i);
            m_ready = m_server.Join(name, "STEAM_0:1:" + std::to_string(i));
            if (m_ready)
                m_server.FindClient(name)->SetOrigin(FreePosition(i));
        }
        m_server.Globals().curtime = 1000.0f;
        g_VEKPlugin.GameFrame(true);
        m_server.Transcript().Clear();
    }

    bool Ready(benchmark::State& state)
    {
        if (!m_ready || !g_VEKPlugin.GetMapData() ||
            g_VEKPlugin.GetMapData()->GetVectorCount() != m_markers)
            state.SkipWithError(("no level with the markers: " + m_server.LastError()).c_str());
        return m_ready;
    }

    sim::Server& Server() { return m_server; }

    // The first player stands at the last marker: the whole scan, then the
    // reactions.
    sim::Client& PlaceCamper()
    {
        sim::Client& camper = *m_server.FindClient("p0");
        camper.SetOrigin(BenchMarker(m_markers - 1));
        return camper;
    }

    // One frame whose check is due.
    void CheckFrame()
    {
        m_server.Globals().curtime += 2.0f * g_Vek_campinterval;
        g_VEKPlugin.GameFrame(true);
    }

private:
    sim::Server m_server;
    int m_markers;
    bool m_ready = false;
};

void GameFrameNoCheck(benchmark::State& state)
{
    CheckWorld world(16);
    if (!world.Ready(state))
        return;
    for (auto _ : state)
        g_VEKPlugin.GameFrame(true);
}
BENCHMARK(GameFrameNoCheck);

void CampCheckNobodyCamping(benchmark::State& state)
{
    CheckWorld world(static_cast<int>(state.range(0)));
    if (!world.Ready(state))
        return;
    for (auto _ : state)
        world.CheckFrame();
}
BENCHMARK(CampCheckNobodyCamping)->Arg(16)->Arg(256)->Arg(4096);

// Every check warns the camper and slaps him; his health is put back so that
// no slap kills. The simulated engine's recording is part of the cost.
void CampCheckOneCamper(benchmark::State& state)
{
    CheckWorld world(static_cast<int>(state.range(0)));
    if (!world.Ready(state))
        return;
    sim::Client& camper = world.PlaceCamper();
    const int campTrigs = g_Vek_anticamptrigs;
    const int serialCampTrigs = g_Vek_antiserialcamptrigs;
    g_Vek_anticamptrigs = 1;
    g_Vek_antiserialcamptrigs = 1;
    for (auto _ : state)
    {
        camper.SetHealth(100);
        world.Server().Transcript().Clear();
        world.CheckFrame();
    }
    // What the last check made the engine record: the proof that it reacted.
    state.counters["records"] = static_cast<double>(world.Server().Transcript().Lines().size());
    g_Vek_anticamptrigs = campTrigs;
    g_Vek_antiserialcamptrigs = serialCampTrigs;
}
BENCHMARK(CampCheckOneCamper)->Arg(16)->Arg(256)->Arg(4096);

// The check's distance tests alone: each player's position against the
// markers in order until one is closer than the radius.
void BareScan(benchmark::State& state)
{
    CheckWorld world(static_cast<int>(state.range(0)));
    if (!world.Ready(state))
        return;
    std::vector<Vector> markers;
    for (int i = 0; i < state.range(0); ++i)
        markers.push_back(BenchMarker(i));
    std::vector<Vector> positions;
    for (int i = 0; i < kPlayers; ++i)
        positions.push_back(FreePosition(i));
    const float radius = g_Vek_campradius;
    for (auto _ : state)
    {
        int inside = 0;
        for (const Vector& pos : positions)
            for (const Vector& marker : markers)
                if (radius > VectorDistance(marker, pos))
                {
                    ++inside;
                    break;
                }
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BareScan)->Arg(16)->Arg(256)->Arg(4096);
} // namespace
