// What the camping check costs per tested player, and what a level start
// costs to read the files.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "admins.h"
#include "bench_markers.h"

namespace
{
void RadiusTestMiss(benchmark::State& state)
{
    CMapData store = MakeBenchStore(static_cast<int>(state.range(0)));
    // At height 500 even the nearest marker is about 520 units away, far outside the radius of 80,
    // so every test scans the whole list.
    Vector pos(100.0f, 100.0f, 500.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.IsWithinRadius(pos, 80.0f));
    // One item is one marker's distance test: with 4096 markers each iteration counts 4096 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RadiusTestMiss)->Arg(16)->Arg(256)->Arg(4096);

void SortByRange(benchmark::State& state)
{
    CMapData store = MakeBenchStore(static_cast<int>(state.range(0)));
    // Each call copies the unsorted list again before sorting, so no iteration starts from an
    // already sorted copy. With 16 markers the last one, at (3000, 0), is the nearest, and the
    // sort reverses the list.
    for (auto _ : state)
        store.SortVectorsByRange(Vector(3000.0f, 3000.0f, 0.0f));
}
BENCHMARK(SortByRange)->Arg(16)->Arg(256)->Arg(4096);

void ReadMarkerFile(benchmark::State& state)
{
    std::string dir = BenchFolder("store");
    MakeBenchStore(static_cast<int>(state.range(0))).Write(dir.c_str(), "bench_map");
    for (auto _ : state)
    {
        // Read appends to the store, so one kept across iterations would grow by the whole file
        // each time.
        CMapData store;
        benchmark::DoNotOptimize(store.Read(dir.c_str(), "bench_map"));
    }
}
BENCHMARK(ReadMarkerFile)->Arg(16)->Arg(4096)->Arg(100000);

void WriteMarkerFile(benchmark::State& state)
{
    std::string dir = BenchFolder("store");
    CMapData store = MakeBenchStore(static_cast<int>(state.range(0)));
    // Each iteration is a full save: encoding 8 + 12 * 100000 = 1200008 bytes, writing the
    // temporary file and renaming it over the previous one.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Write(dir.c_str(), "bench_map"));
}
BENCHMARK(WriteMarkerFile)->Arg(100000);

// The same file's bytes read into memory in one block, with nothing decoded:
// the floor of what reading the marker file can cost.
void ReadMarkerFileRaw(benchmark::State& state)
{
    std::string dir = BenchFolder("store");
    MakeBenchStore(static_cast<int>(state.range(0))).Write(dir.c_str(), "bench_map");
    const std::string path = dir + "bench_map.vekdat";
    // Sized before the timed loop, so that the loop measures opening and reading but no
    // allocation.
    std::vector<char> bytes(static_cast<size_t>(std::filesystem::file_size(path)));
    for (auto _ : state)
    {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(ReadMarkerFileRaw)->Arg(100000);

// The admin file's entries, the one asked for last of all or not at all.
void FillAdmins(CAdmins& admins, int count)
{
    std::string dir = BenchFolder("store");
    FILE* file = fopen((dir + "vek_admins.cfg").c_str(), "w");
    for (int i = 0; i < count; ++i)
        fprintf(file, "STEAM_0:1:%d\n", 1000000 + i);
    // Closing flushes the buffered lines; Read opens the file by name and could otherwise miss the
    // last ones.
    fclose(file);
    admins.Read(dir.c_str(), "vek_admins.cfg");
}

void AdminLookupMiss(benchmark::State& state)
{
    CAdmins admins;
    FillAdmins(admins, static_cast<int>(state.range(0)));
    // The entries share "STEAM_0:" with this ID and differ at the ninth character, so each
    // comparison is short but all entries are visited.
    for (auto _ : state)
        benchmark::DoNotOptimize(admins.IsAdmin("STEAM_0:0:42"));
}
BENCHMARK(AdminLookupMiss)->Arg(1000);

void AdminLookupLastEntry(benchmark::State& state)
{
    CAdmins admins;
    FillAdmins(admins, static_cast<int>(state.range(0)));
    // For 1000 entries this is STEAM_0:1:1000999. Every earlier entry shares at least its first 14
    // characters, which makes the comparisons longer than in the miss.
    const std::string last = "STEAM_0:1:" + std::to_string(1000000 + state.range(0) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(admins.IsAdmin(last.c_str()));
}
BENCHMARK(AdminLookupLastEntry)->Arg(1000);
} // namespace
