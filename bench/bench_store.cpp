// What the camping check costs per tested player, and what a level start
// costs to read the files.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "admins.h"
#include "mapdata.h"

namespace
{
// Markers on a grid 200 units apart: a position between them is in no sphere.
CMapData MakeStore(int markers)
{
    CMapData store;
    for (int i = 0; i < markers; ++i)
        store.AddVector(
            Vector(200.0f * static_cast<float>(i % 64), 200.0f * static_cast<float>(i / 64), 0.0f));
    return store;
}

std::string BenchFolder()
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vek-bench";
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

void RadiusTestMiss(benchmark::State& state)
{
    CMapData store = MakeStore(static_cast<int>(state.range(0)));
    Vector pos(100.0f, 100.0f, 500.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.IsWithinRadius(pos, 80.0f));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RadiusTestMiss)->Arg(16)->Arg(256)->Arg(4096);

void SortByRange(benchmark::State& state)
{
    CMapData store = MakeStore(static_cast<int>(state.range(0)));
    for (auto _ : state)
        store.SortVectorsByRange(Vector(3000.0f, 3000.0f, 0.0f));
}
BENCHMARK(SortByRange)->Arg(16)->Arg(256)->Arg(4096);

void ReadMarkerFile(benchmark::State& state)
{
    std::string dir = BenchFolder();
    MakeStore(static_cast<int>(state.range(0))).Write(dir.c_str(), "bench_map");
    for (auto _ : state)
    {
        CMapData store;
        benchmark::DoNotOptimize(store.Read(dir.c_str(), "bench_map"));
    }
}
BENCHMARK(ReadMarkerFile)->Arg(16)->Arg(4096)->Arg(100000);

void WriteMarkerFile(benchmark::State& state)
{
    std::string dir = BenchFolder();
    CMapData store = MakeStore(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Write(dir.c_str(), "bench_map"));
}
BENCHMARK(WriteMarkerFile)->Arg(100000);

// The same file's bytes read into memory in one block, with nothing decoded:
// the floor of what reading the marker file can cost.
void ReadMarkerFileRaw(benchmark::State& state)
{
    std::string dir = BenchFolder();
    MakeStore(static_cast<int>(state.range(0))).Write(dir.c_str(), "bench_map");
    const std::string path = dir + "bench_map.vekdat";
    std::vector<char> bytes(static_cast<size_t>(std::filesystem::file_size(path)));
    for (auto _ : state)
    {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(ReadMarkerFileRaw)->Arg(100000);

void AdminLookupMiss(benchmark::State& state)
{
    std::string dir = BenchFolder();
    FILE* file = fopen((dir + "vek_admins.cfg").c_str(), "w");
    for (int i = 0; i < state.range(0); ++i)
        fprintf(file, "STEAM_0:1:%d\n", 1000000 + i);
    fclose(file);
    CAdmins admins;
    admins.Read(dir.c_str(), "vek_admins.cfg");
    for (auto _ : state)
        benchmark::DoNotOptimize(admins.IsAdmin("STEAM_0:0:42"));
}
BENCHMARK(AdminLookupMiss)->Arg(8)->Arg(256);
} // namespace
