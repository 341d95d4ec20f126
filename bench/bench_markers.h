// The markers the benchmarks use: a grid 200 units apart, 64 to a row, so
// that a position between them is in no sphere.
#pragma once

#include <filesystem>
#include <string>

#include "mapdata.h"

inline Vector BenchMarker(int i)
{
    return Vector(200.0f * static_cast<float>(i % 64), 200.0f * static_cast<float>(i / 64), 0.0f);
}

inline CMapData MakeBenchStore(int markers)
{
    CMapData store;
    for (int i = 0; i < markers; ++i)
        store.AddVector(BenchMarker(i));
    return store;
}

// A fresh folder under the temporary directory, ending in the separator.
inline std::string BenchFolder(const std::string& name)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vek-bench" / name;
    std::filesystem::create_directories(dir);
    return (dir / "").string();
}
